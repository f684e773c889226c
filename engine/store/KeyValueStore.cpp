#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kExpectedColumns = "key TEXT PRIMARY KEY, value";

// Clears a cached statement after each use so it holds no lock and no pointer to a
// caller's string.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Text(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static is safe: ResetOnExit clears the binding before the caller's string can go away.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// SQLite's side files belong to the main file; a journal left next to a fresh file would be
// played into it.
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// Renames the file (and its side files) to a name no earlier damaged file holds.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    fs::path aside = base;
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kSideFileSuffixes) {
        fs::path side = path.string() + suffix;
        if (!Exists(side)) continue;
        fs::rename(side, aside.string() + suffix, ec);
        if (ec) {
            error = "could not move " + side.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

} // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

KeyValueStore::Statement KeyValueStore::Prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

KeyValueStore::KeyValueStore(const fs::path& path) : path_(path) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error(Subject() + ": cannot create its folder (" + ec.message() +
                   "); keeping it in memory, nothing will be saved this run");
        OpenInMemory();
        return;
    }

    OpenResult result = OpenFile();
    if (result.outcome == OpenOutcome::Damaged) {
        std::string error;
        std::optional<fs::path> aside = MoveAside(path_, error);
        if (!aside) {
            Log::Error(Subject() + " is damaged (" + result.reason +
                       ") and cannot be moved aside (" + error +
                       "); keeping it in memory, nothing will be saved this run");
            OpenInMemory();
            return;
        }
        Log::Warning(Subject() + " is damaged (" + result.reason +
                     "); moved it to " + aside->string() + " and started a fresh store");
        result = OpenFile();
    }
    if (result.outcome != OpenOutcome::Ok) {
        Log::Error(Subject() + " cannot be opened (" + result.reason +
                   "); keeping it in memory, nothing will be saved this run");
        OpenInMemory();
    }
}

KeyValueStore KeyValueStore::InMemory() {
    KeyValueStore store;
    store.path_ = ":memory:";
    store.OpenInMemory();
    return store;
}

KeyValueStore::OpenResult KeyValueStore::OpenFile() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    Db db(raw);
    auto fail = [&](const std::string& what) {
        std::string reason = what + ": " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
        return OpenResult{IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed, reason};
    };
    if (code != SQLITE_OK) return fail("open");
    // Another process briefly holding the file (a second instance, a tool) is not damage.
    sqlite3_busy_timeout(db.get(), 2000);

    // The store is small, so the full check costs little at start, and unlike quick_check it
    // also catches a key index that no longer matches its rows (lookups would miss them).
    {
        Statement check = Prepare(db.get(), "PRAGMA integrity_check(5)", code);
        if (code != SQLITE_OK) return fail("integrity check");
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) return fail("integrity check");
        std::string verdict = Text(check.get(), 0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return {OpenOutcome::Damaged, "integrity check: " + verdict};
        }
    }

    // Rollback journal with synchronous=FULL: every commit syncs the journal and the file
    // before it returns, so a set survives a killed process and also a power cut (WAL would
    // need FULL as well for that), and at rest the store is one file, so setting a damaged
    // store aside moves all of it.
    code = sqlite3_exec(db.get(), "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr,
                        nullptr, nullptr);
    if (code != SQLITE_OK) return fail("journal setup");

    {
        Statement columns =
            Prepare(db.get(), "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid",
                    code);
        if (code != SQLITE_OK) return fail("reading table kv");
        std::string shape;
        while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
            if (!shape.empty()) shape += ", ";
            shape += Lower(Text(columns.get(), 0));
            std::string type = Upper(Text(columns.get(), 1));
            if (!type.empty()) shape += " " + type;
            if (sqlite3_column_int(columns.get(), 2) != 0) shape += " PRIMARY KEY";
        }
        if (code != SQLITE_DONE) return fail("reading table kv");
        if (shape.empty()) {
            code = sqlite3_exec(db.get(), "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr,
                                nullptr, nullptr);
            if (code != SQLITE_OK) return fail("creating table kv");
        } else if (shape != kExpectedColumns) {
            return {OpenOutcome::Damaged,
                    "table kv has columns (" + shape + "), expected (" + kExpectedColumns + ")"};
        }
    }

    {
        Statement foreign = Prepare(db.get(),
                                    "SELECT key, typeof(value) FROM kv"
                                    " WHERE typeof(value) NOT IN ('integer', 'text')",
                                    code);
        if (code != SQLITE_OK) return fail("reading table kv");
        while ((code = sqlite3_step(foreign.get())) == SQLITE_ROW) {
            Log::Warning(Subject() + ": key '" + Text(foreign.get(), 0) +
                         "' holds a " + Text(foreign.get(), 1) +
                         " value, but the store keeps only integer and text; it reads as no value");
        }
        if (code != SQLITE_DONE) return fail("reading table kv");
    }

    if (!Adopt(std::move(db))) return {OpenOutcome::Failed, "preparing statements"};
    persistent_ = true;
    return {OpenOutcome::Ok, {}};
}

void KeyValueStore::OpenInMemory() {
    persistent_ = false;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    Db db(raw);
    if (code == SQLITE_OK)
        code = sqlite3_exec(db.get(), "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr,
                            nullptr, nullptr);
    if (code != SQLITE_OK || !Adopt(std::move(db))) {
        // Only running out of memory gets here; every call then reads as empty.
        Log::Error(Subject() + ": cannot create even an in-memory store");
    }
}

bool KeyValueStore::Adopt(Db db) {
    int code = SQLITE_OK;
    Statement select = Prepare(db.get(), "SELECT value FROM kv WHERE key = ?1", code);
    if (code != SQLITE_OK) return false;
    Statement upsert = Prepare(db.get(),
                               "INSERT INTO kv(key, value) VALUES(?1, ?2)"
                               " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               code);
    if (code != SQLITE_OK) return false;
    Statement remove = Prepare(db.get(), "DELETE FROM kv WHERE key = ?1", code);
    if (code != SQLITE_OK) return false;

    select_ = std::move(select);
    upsert_ = std::move(upsert);
    delete_ = std::move(remove);
    db_ = std::move(db);
    return true;
}

std::optional<KeyValueStore::StoredValue> KeyValueStore::Find(const std::string& key) const {
    if (!select_) return std::nullopt;
    sqlite3_stmt* statement = select_.get();
    ResetOnExit reset{statement};
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        Log::Error(Subject() + ": cannot read key '" + key + "': " +
                   sqlite3_errmsg(db_.get()));
        return std::nullopt;
    }
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER:
        return StoredValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, 0)));
    case SQLITE_TEXT: return StoredValue(Text(statement, 0));
    default: return StoredValue();
    }
}

bool KeyValueStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

std::optional<int> KeyValueStore::GetInt(const std::string& key) const {
    std::optional<StoredValue> value = Find(key);
    if (!value) return std::nullopt;
    const std::int64_t* number = std::get_if<std::int64_t>(&*value);
    if (!number || *number < INT_MIN || *number > INT_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<std::string> KeyValueStore::GetString(const std::string& key) const {
    std::optional<StoredValue> value = Find(key);
    if (!value) return std::nullopt;
    std::string* text = std::get_if<std::string>(&*value);
    if (!text) return std::nullopt;
    return std::move(*text);
}

KeyValueStore::StoredValue KeyValueStore::RawValue(const std::string& key) const {
    return Find(key).value_or(StoredValue());
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Store(key, StoredValue(std::int64_t{value}));
}

void KeyValueStore::SetString(const std::string& key, std::string value) {
    Store(key, StoredValue(std::move(value)));
}

void KeyValueStore::DeleteKey(const std::string& key) { Store(key, StoredValue()); }

std::string KeyValueStore::Fingerprint(const StoredValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "none";
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return "int " + std::to_string(*number);
    // Text is summed up, not copied, so the log stays short and a value never lands in it whole.
    const std::string& text = std::get<std::string>(value);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return "text " + std::to_string(text.size()) + " " + digits;
}

void KeyValueStore::Store(const std::string& key, const StoredValue& value) {
    if (!db_) return;
    // Before and after the commit, so a process killed in between can be told apart from a lost write.
    if (persistent_) Log::Debug("store: writing '" + key + "' " + Fingerprint(value));
    int code = RunWrite(key, value);
    if (code == SQLITE_DONE) {
        if (persistent_) Log::Debug("store: wrote '" + key + "'");
        return;
    }
    Log::Error(Subject() + ": cannot save key '" + key + "': " +
               sqlite3_errmsg(db_.get()));
    if (!persistent_) return;
    SwitchToMemory();
    if (!db_) return;
    code = RunWrite(key, value);
    if (code != SQLITE_DONE)
        Log::Error(Subject() + ": cannot keep key '" + key +
                   "' even in memory: " + sqlite3_errmsg(db_.get()));
}

int KeyValueStore::RunWrite(const std::string& key, const StoredValue& value) {
    const bool remove = std::holds_alternative<std::monostate>(value);
    sqlite3_stmt* statement = remove ? delete_.get() : upsert_.get();
    ResetOnExit reset{statement};
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK && !remove) {
        if (const std::int64_t* number = std::get_if<std::int64_t>(&value))
            code = sqlite3_bind_int64(statement, 2, *number);
        else
            code = BindText(statement, 2, std::get<std::string>(value));
    }
    return code == SQLITE_OK ? sqlite3_step(statement) : code;
}

// Keeps this run's values readable after the file stops taking writes (disk full, file gone):
// copies what the file still holds into memory and carries on there.
void KeyValueStore::SwitchToMemory() {
    Db file = std::move(db_);
    select_.reset();
    upsert_.reset();
    delete_.reset();
    OpenInMemory();
    if (!db_) return;

    int code = SQLITE_OK;
    Statement read = Prepare(file.get(), "SELECT key, value FROM kv", code);
    Statement write = Prepare(db_.get(), "INSERT INTO kv(key, value) VALUES(?1, ?2)", code);
    if (read && write) {
        while ((code = sqlite3_step(read.get())) == SQLITE_ROW) {
            sqlite3_bind_value(write.get(), 1, sqlite3_column_value(read.get(), 0));
            sqlite3_bind_value(write.get(), 2, sqlite3_column_value(read.get(), 1));
            if (sqlite3_step(write.get()) != SQLITE_DONE) break;
            sqlite3_reset(write.get());
        }
    }
    if (code == SQLITE_DONE)
        Log::Error(Subject() +
                   ": keeping it in memory from now on, later changes will not be saved");
    else
        Log::Error(Subject() + ": could copy only part of it into memory; keys not copied read as "
                               "missing and later changes will not be saved");
}

std::string KeyValueStore::Subject() const { return "Key-value store " + path_.string(); }

} // namespace engine
