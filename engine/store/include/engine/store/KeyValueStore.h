#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings and progress in one SQLite file, table kv(key TEXT PRIMARY KEY, value).
// Opening never fails: a damaged file, or one whose schema is not the store's own, is set aside
// and replaced by a fresh one, and when nothing can be written at all the store lives in memory
// for this run (IsPersistent()). Nothing a file defines (triggers, views) ever runs.
class KeyValueStore {
public:
    // What a key holds, as stored: nothing (or a value of a kind this store never writes),
    // an integer or text.
    using StoredValue = std::variant<std::monostate, std::int64_t, std::string>;
    // A monostate value deletes the key.
    struct Change {
        std::string key;
        StoredValue value;
    };

    // Creates the file and its missing parent folders.
    explicit KeyValueStore(const std::filesystem::path& path);
    static KeyValueStore InMemory();

    KeyValueStore(KeyValueStore&&) noexcept = default;
    KeyValueStore& operator=(KeyValueStore&&) noexcept = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore() = default;

    bool IsPersistent() const { return persistent_; }

    // True for a value of any kind, also one that reads as no value.
    bool HasKey(const std::string& key) const;
    // Empty when the key is missing or holds another kind of value; never converts.
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    StoredValue RawValue(const std::string& key) const;

    // Each call is committed on its own before it returns.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    // All the changes land together or, when the process dies or the disk refuses, none does
    // (a browser's storage, written key by key, has the next start finish them from a journal).
    void Apply(const std::vector<Change>& changes);
    // Copies the value exactly as stored, of whatever kind, so a value nothing can read is kept.
    void CopyValue(const std::string& from, const std::string& to);

    // A short summary that tells two values apart ("int 4", "text <length> <hash>"), as the debug
    // log names each write before and after its commit.
    static std::string Fingerprint(const StoredValue& value);

private:
    // sqlite3_close_v2 lets the connection outlive its statements, so member order and
    // defaulted moves cannot close it under a live statement.
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenOutcome { Ok, Damaged, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    KeyValueStore() = default;

    static Statement Prepare(sqlite3* db, const char* sql, int& code);

    OpenResult OpenFile();
    void OpenInMemory();
    bool Adopt(Db db);
    std::optional<StoredValue> Find(const std::string& key) const;
    // Runs a write on the file; when the file refuses it, carries on in memory and runs it
    // there. True when it landed in the file.
    bool Persist(const std::string& what, const std::function<int(std::string&)>& run);
    // SQLITE_OK when every change was committed; otherwise nothing was, and `error` says why.
    int RunChanges(const std::vector<Change>& changes, std::string& error);
    int RunWrite(const std::string& key, const StoredValue& value);
    void SwitchToMemory();
    std::string Subject() const;

    std::filesystem::path path_;
    bool persistent_ = false;
    Db db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement copy_;
};

} // namespace engine
