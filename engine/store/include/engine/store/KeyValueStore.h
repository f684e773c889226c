#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings and progress in one SQLite file, table kv(key TEXT PRIMARY KEY, value).
// Opening never fails: a damaged file is set aside and replaced by a fresh one, and when
// nothing can be written at all the store lives in memory for this run (IsPersistent()).
class KeyValueStore {
public:
    // What a key holds, as stored: nothing (or a value of a kind this store never writes),
    // an integer or text.
    using StoredValue = std::variant<std::monostate, std::int64_t, std::string>;

    // Creates the file and its missing parent folders.
    explicit KeyValueStore(const std::filesystem::path& path);
    static KeyValueStore InMemory();

    KeyValueStore(KeyValueStore&&) noexcept = default;
    KeyValueStore& operator=(KeyValueStore&&) noexcept = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore() = default;

    bool IsPersistent() const { return persistent_; }

    bool HasKey(const std::string& key) const;
    // Empty when the key is missing or holds another kind of value; never converts.
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    StoredValue RawValue(const std::string& key) const;

    // Each call is committed on its own before it returns.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);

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
    // A monostate value deletes the key.
    void Store(const std::string& key, const StoredValue& value);
    int RunWrite(const std::string& key, const StoredValue& value);
    void SwitchToMemory();
    std::string Subject() const;

    std::filesystem::path path_;
    bool persistent_ = false;
    Db db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
};

} // namespace engine
