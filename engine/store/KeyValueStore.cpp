/*
 * Keeps key-value pairs in one SQLite table and falls back to an in-memory database when the file
 * cannot be used. Opening a file checks its schema and integrity before Adopt installs the
 * connection with its four cached statements. Reads go through Find; writes go through Persist,
 * which on a failed write to the file switches the object to memory and runs the write again
 * there. The connection, its statements and persistent_ are shared state and have to change
 * together. A null db_ means that not even memory could be had: reads then find nothing and writes
 * return at once.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps integers and text as they were bound.
// OpenFile compares this text with the one stored in the file, so editing it, even its spacing,
// makes existing stores count as damaged.
constexpr const char* kTableSql = "CREATE TABLE kv(key TEXT PRIMARY KEY, value)";

// The store's whole schema as sqlite_schema lists it: its table and the table's key index.
struct SchemaEntry {
    std::string type, name, table, sql;
    bool operator==(const SchemaEntry&) const = default;
};
const SchemaEntry kSchema[] = {{"table", "kv", "kv", kTableSql}, {"index", "sqlite_autoindex_kv_1", "kv", ""}};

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
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Text(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, since fetching the text may convert the value;
    // it also keeps embedded zero bytes. A NULL column gives a null pointer and becomes an empty
    // string.
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static is safe: ResetOnExit clears the binding before the caller's string can go away.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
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
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    return fs::exists(fs::symlink_status(path, ignored));
}

// SQLite's side files belong to the main file; a journal left next to a fresh file would be
// played into it.
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// Renames the file (and its side files) to a name no earlier damaged file holds.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    fs::path aside = base;
    // A second damaged file within the same second gets "-2" after the stamp, the next one "-3".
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
        // A side file that cannot follow counts as a failure, so the constructor goes to memory
        // and creates no fresh file beside it.
        if (ec) {
            error = "could not move " + side.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

} // namespace

// close_v2 puts off the real close until the connection's last statement is finalized, so the two
// may be destroyed in either order.
void KeyValueStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

KeyValueStore::Statement KeyValueStore::Prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    // On an error SQLite leaves raw null, so the caller gets an empty Statement along with the
    // code.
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
    // Only damage moves the file. A store that merely fails to open, because it is locked or not
    // permitted for example, stays where it is and this run works in memory.
    if (result.outcome == OpenOutcome::Damaged) {
        std::string error;
        std::optional<fs::path> aside = MoveAside(path_, error);
        if (!aside) {
            Log::Error(Subject() + " is damaged (" + result.reason + ") and cannot be moved aside (" + error +
                       "); keeping it in memory, nothing will be saved this run");
            OpenInMemory();
            return;
        }
        Log::Warning(Subject() + " is damaged (" + result.reason + "); moved it to " + aside->string() + " and started a fresh store");
        // One retry only: if the fresh file does not open either, the check below falls back to
        // memory.
        result = OpenFile();
    }
    if (result.outcome != OpenOutcome::Ok) {
        Log::Error(Subject() + " cannot be opened (" + result.reason + "); keeping it in memory, nothing will be saved this run");
        OpenInMemory();
    }
}

KeyValueStore KeyValueStore::InMemory() {
    KeyValueStore store;
    // Only names the store in log messages; OpenInMemory passes its own path to SQLite.
    store.path_ = ":memory:";
    store.OpenInMemory();
    return store;
}

// Works on a local connection and leaves the members alone until Adopt, so each failing return
// closes the file and the constructor can then rename it.
KeyValueStore::OpenResult KeyValueStore::OpenFile() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may return a handle even when opening fails, and it has to be closed too, so it is
    // owned before the code is looked at.
    Db db(raw);
    auto fail = [&](const std::string& what) {
        std::string reason = what + ": " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
        return OpenResult{IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed, reason};
    };
    if (code != SQLITE_OK) return fail("open");
    // The file is data: before its schema is even parsed, nothing it defines may run and no
    // statement may write around SQLite's own checks.
    const std::array<std::pair<int, int>, 4> guards = {{{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                                                        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                                                        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                                        {SQLITE_DBCONFIG_DEFENSIVE, 1}}};
    for (const auto& [option, value] : guards) {
        int applied = -1;
        code = sqlite3_db_config(db.get(), option, value, &applied);
        // applied receives the setting now in force. If it differs although the call returned
        // SQLITE_OK, the outcome is Failed and not Damaged, so the file is not moved aside.
        if (code != SQLITE_OK || applied != value) return fail("guarding the file");
    }
    // Another process briefly holding the file (a second instance, a tool) is not damage.
    sqlite3_busy_timeout(db.get(), 2000);

    bool fresh = false;
    {
        Statement schema = Prepare(db.get(), "SELECT type, name, tbl_name, sql FROM sqlite_schema", code);
        if (code != SQLITE_OK) return fail("reading the schema");
        std::vector<SchemaEntry> found;
        while ((code = sqlite3_step(schema.get())) == SQLITE_ROW)
            found.push_back({Text(schema.get(), 0), Text(schema.get(), 1), Text(schema.get(), 2), Text(schema.get(), 3)});
        if (code != SQLITE_DONE) return fail("reading the schema");
        // An entry has to match in all four fields; an added trigger or a second table is enough
        // to call the file damaged.
        for (const SchemaEntry& entry : found)
            if (std::find(std::begin(kSchema), std::end(kSchema), entry) == std::end(kSchema))
                return {OpenOutcome::Damaged,
                        "the schema holds " + entry.type + " '" + entry.name + "', which is not the store's own"};
        // A newly created file lists nothing and gets its table below. Otherwise each entry found
        // is a known one, so a count of one instead of two means that the table or its index is
        // missing.
        fresh = found.empty();
        if (!fresh && found.size() != std::size(kSchema)) return {OpenOutcome::Damaged, "the schema lacks part of table kv"};
    }

    // The store is small, so the full check costs little at start, and unlike quick_check it
    // also catches a key index that no longer matches its rows (lookups would miss them).
    {
        Statement check = Prepare(db.get(), "PRAGMA integrity_check(5)", code);
        if (code != SQLITE_OK) return fail("integrity check");
        // The argument 5 caps the number of problems reported; a sound file gives the single row
        // "ok". Only the first row is read, so the statement is still running until the block ends
        // and finalizes it, before the journal mode is set.
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) return fail("integrity check");
        std::string verdict = Text(check.get(), 0);
        if (verdict != "ok") {
            // SQLite may put several lines into one verdict; the reason has to fit on one log
            // line.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return {OpenOutcome::Damaged, "integrity check: " + verdict};
        }
    }

    // Rollback journal with synchronous=FULL: every commit syncs the journal and the file
    // before it returns, so a set survives a killed process and also a power cut (WAL would
    // need FULL as well for that), and at rest the store is one file, so setting a damaged
    // store aside moves all of it.
    code = sqlite3_exec(db.get(), "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail("journal setup");

    if (fresh) {
        code = sqlite3_exec(db.get(), kTableSql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail("creating table kv");
    }

    {
        Statement foreign = Prepare(db.get(),
                                    "SELECT key, typeof(value) FROM kv"
                                    " WHERE typeof(value) NOT IN ('integer', 'text')",
                                    code);
        if (code != SQLITE_OK) return fail("reading table kv");
        // Such rows are only reported and stay in the file as they are; the store opens all the
        // same.
        while ((code = sqlite3_step(foreign.get())) == SQLITE_ROW) {
            Log::Warning(Subject() + ": key '" + Text(foreign.get(), 0) + "' holds a " + Text(foreign.get(), 1) +
                         " value, but the store keeps only integer and text; it reads as no value");
        }
        if (code != SQLITE_DONE) return fail("reading table kv");
    }

    if (!Adopt(std::move(db))) return {OpenOutcome::Failed, "preparing statements"};
    // Set only once everything has succeeded. Persist reads it to decide whether there is still a
    // file to fall back from.
    persistent_ = true;
    return {OpenOutcome::Ok, {}};
}

void KeyValueStore::OpenInMemory() {
    persistent_ = false;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (code == SQLITE_OK) code = sqlite3_exec(db.get(), kTableSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK || !Adopt(std::move(db))) {
        // Only running out of memory gets here; every call then reads as empty.
        Log::Error(Subject() + ": cannot create even an in-memory store");
    }
}

// All or nothing: the four statements are prepared into locals first, so a failure closes db and
// leaves the members as they were.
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
    // Copies inside SQLite, so a value of a type that Find does not hand out, such as a blob,
    // arrives unchanged. With no row for ?1 nothing is inserted and ?2 keeps its value.
    Statement copy = Prepare(db.get(),
                             "INSERT INTO kv(key, value) SELECT ?2, value FROM kv WHERE key = ?1"
                             " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             code);
    if (code != SQLITE_OK) return false;

    select_ = std::move(select);
    upsert_ = std::move(upsert);
    delete_ = std::move(remove);
    copy_ = std::move(copy);
    db_ = std::move(db);
    return true;
}

// No value means that the key has no row or could not be read; an empty StoredValue means that the
// row exists but holds neither integer nor text. HasKey is therefore true for such a row while
// GetInt and GetString give nothing.
std::optional<KeyValueStore::StoredValue> KeyValueStore::Find(const std::string& key) const {
    if (!select_) return std::nullopt;
    sqlite3_stmt* statement = select_.get();
    ResetOnExit reset{statement};
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        Log::Error(Subject() + ": cannot read key '" + key + "': " + sqlite3_errmsg(db_.get()));
        return std::nullopt;
    }
    switch (sqlite3_column_type(statement, 0)) {
    case SQLITE_INTEGER: return StoredValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, 0)));
    // The text is copied into the result before reset runs, which would invalidate SQLite's own
    // buffer.
    case SQLITE_TEXT: return StoredValue(Text(statement, 0));
    default: return StoredValue();
    }
}

std::string KeyValueStore::Fingerprint(const StoredValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "none";
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return "int " + std::to_string(*number);
    // Text is summed up, not copied, so the log stays short and a value never lands in it whole.
    const std::string& text = std::get<std::string>(value);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    // Read as unsigned char, since a signed byte above 127 would be sign-extended and flip the
    // upper bits of the hash. The text "a" gives "text 1 af63dc4c8601ec8c".
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return "text " + std::to_string(text.size()) + " " + digits;
}

// Writes all changes in one transaction, so they land together or not at all. A change with an
// empty StoredValue deletes its key, which is how DeleteKey works.
void KeyValueStore::Apply(const std::vector<Change>& changes) {
    if (!db_ || changes.empty()) return;
    // Before and after the commit, so a process killed in between can be told apart from a lost write.
    const bool logged = persistent_;
    if (logged)
        for (const Change& change : changes) Log::Debug("store: writing '" + change.key + "' " + Fingerprint(change.value));
    std::string keys;
    for (const Change& change : changes) keys += (keys.empty() ? "'" : ", '") + change.key + "'";
    const bool saved = Persist((changes.size() == 1 ? "key " : "keys ") + keys,
                               [&](std::string& error) { return RunChanges(changes, error); });
    if (logged && saved)
        for (const Change& change : changes) Log::Debug("store: wrote '" + change.key + "'");
}

void KeyValueStore::CopyValue(const std::string& from, const std::string& to) {
    if (!db_) return;
    Persist("a copy of key '" + from + "' as '" + to + "'", [&](std::string& error) {
        sqlite3_stmt* statement = copy_.get();
        ResetOnExit reset{statement};
        int code = BindText(statement, 1, from);
        if (code == SQLITE_OK) code = BindText(statement, 2, to);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        // Persist tests for SQLITE_OK, while a finished step reports SQLITE_DONE. No BEGIN is
        // needed, as a single statement is a transaction of its own.
        if (code == SQLITE_DONE) return SQLITE_OK;
        error = sqlite3_errmsg(db_.get());
        return code;
    });
}

// run may be called twice, the second time on another connection, so it has to take db_ and the
// statements from the members on each call. The result is false even when the second run succeeds,
// because the file did not get the change.
bool KeyValueStore::Persist(const std::string& what, const std::function<int(std::string&)>& run) {
    std::string error;
    if (run(error) == SQLITE_OK) return true;
    Log::Error(Subject() + ": cannot save " + what + ": " + error);
    // A store already in memory has nothing left to fall back to.
    if (!persistent_) return false;
    SwitchToMemory();
    if (db_ && run(error) != SQLITE_OK) Log::Error(Subject() + ": cannot keep " + what + " even in memory: " + error);
    return false;
}

int KeyValueStore::RunChanges(const std::vector<Change>& changes, std::string& error) {
    sqlite3* db = db_.get();
    auto failed = [&](int code) {
        // The message is taken first, because the ROLLBACK would replace it.
        error = sqlite3_errmsg(db);
        // Some errors, a full disk among them, can make SQLite roll back by itself; autocommit is
        // then on again and another ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    };
    // IMMEDIATE takes the write lock at once, so a file held by another process shows up here,
    // after the busy timeout, and not halfway through the changes.
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failed(code);
    for (const Change& change : changes)
        if ((code = RunWrite(change.key, change.value)) != SQLITE_DONE) return failed(code);
    code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // A failed COMMIT can leave the transaction open, so it goes through the rollback as well.
    return code == SQLITE_OK ? code : failed(code);
}

// Returns SQLITE_DONE on success, not SQLITE_OK. Deleting a key that has no row succeeds too.
int KeyValueStore::RunWrite(const std::string& key, const StoredValue& value) {
    const bool remove = std::holds_alternative<std::monostate>(value);
    sqlite3_stmt* statement = remove ? delete_.get() : upsert_.get();
    ResetOnExit reset{statement};
    int code = BindText(statement, 1, key);
    // The delete statement has no second parameter, so binding one would be an error.
    if (code == SQLITE_OK && !remove) {
        if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) code = sqlite3_bind_int64(statement, 2, *number);
        else code = BindText(statement, 2, std::get<std::string>(value));
    }
    return code == SQLITE_OK ? sqlite3_step(statement) : code;
}

// Keeps this run's values readable after the file stops taking writes (disk full, file gone):
// copies what the file still holds into memory and carries on there.
void KeyValueStore::SwitchToMemory() {
    // The old connection stays open in this local as the source of the copy. The failed write has
    // been rolled back by now, so the copy holds the state before it, and Persist then applies the
    // write again.
    Db file = std::move(db_);
    select_.reset();
    upsert_.reset();
    delete_.reset();
    copy_.reset();
    OpenInMemory();
    // Without a connection the statements are null too, which Find and the write methods check
    // for.
    if (!db_) return;

    int code = SQLITE_OK;
    Statement read = Prepare(file.get(), "SELECT key, value FROM kv", code);
    Statement write = Prepare(db_.get(), "INSERT INTO kv(key, value) VALUES(?1, ?2)", code);
    // Both calls share code and the second overwrites the first, so the pointers tell whether each
    // statement was prepared.
    if (read && write) {
        while ((code = sqlite3_step(read.get())) == SQLITE_ROW) {
            // Binds the value as SQLite holds it, so types the store itself does not hand out are
            // carried over as well.
            sqlite3_bind_value(write.get(), 1, sqlite3_column_value(read.get(), 0));
            sqlite3_bind_value(write.get(), 2, sqlite3_column_value(read.get(), 1));
            if (sqlite3_step(write.get()) != SQLITE_DONE) break;
            sqlite3_reset(write.get());
        }
    }
    // The loop leaves SQLITE_DONE only after the last row. A failed insert breaks out with
    // SQLITE_ROW, and a failed read leaves its own error code.
    if (code == SQLITE_DONE) Log::Error(Subject() + ": keeping it in memory from now on, later changes will not be saved");
    else
        Log::Error(Subject() + ": could copy only part of it into memory; keys not copied read as "
                               "missing and later changes will not be saved");
}

std::string KeyValueStore::Subject() const { return "Key-value store " + path_.string(); }

} // namespace engine
