/*
 * Runs KeyValueStore against real SQLite files in a temporary directory made for each test. Most
 * tests write through one store, or prepare the file with raw bytes or plain SQL, and then open a
 * store on the same path to see what it reads, logs and leaves on disk. Child processes killed by
 * a signal stand for crashes. The parameterized suite feeds the store files it must not adopt and
 * expects each to be kept under another name while an empty store takes its place.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;
using StoredValue = KeyValueStore::StoredValue;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The seed fixes the contents, so a failure repeats with the same bytes, and two different seeds
// give a test two files it can tell apart.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Writes the file with SQLite itself, outside the store, the way another tool or an older
// build could have left it.
void ExecSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite sets error only when the call fails, and sqlite3_free accepts the null left by a
    // success. The ASSERT above returns early from this function, which is why it has to return
    // void.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// A healthy store of a few dozen pages, so damage can hit pages other than the header. The
// row 'target' sits in the table as the bytes "targetVALUE-OF-TARGET"; its index entry holds
// only "target".
void WriteRealStore(const fs::path& path) {
    // The recursive query yields i from 0 to 399, so the rows run from key0 to key399. Each value
    // is 100 random bytes as 200 hex digits, which is what makes the file grow past a few pages.
    ExecSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399)"
                  " INSERT INTO kv SELECT 'key' || i, hex(randomblob(100)) FROM n;"
                  "INSERT INTO kv VALUES ('target', 'VALUE-OF-TARGET');");
}

class KeyValueStoreTest : public testing::Test {
protected:
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // array. The "saves" directory is deliberately not there yet: the store has to create it, and
    // a test that puts its own file at path_ first creates the parent itself.
    void SetUp() override {
        char pattern[] = "/tmp/runway-kv-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ / "saves" / "store.db";
    }

    void TearDown() override { fs::remove_all(dir_); }

    // Lists the files the store has moved out of the way, recognised by their name prefix. The
    // parent directory must exist, since the iterator throws otherwise, and the order of the
    // result is unspecified, so compare several files only after sorting.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(path_.parent_path()))
            if (entry.path().filename().string().starts_with("store.db.corrupt-")) found.push_back(entry.path());
        return found;
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopen) {
    {
        // The inner scope destroys the store before the second one opens the file, so the checks
        // below see what reached the disk and not what an object still held.
        KeyValueStore store(path_);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("coins", 120);
        store.SetInt("coins", 130);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.SetString("name", "pilot");
        store.SetString("motto", "");
        // The same key is set as text and then as a number. The later write must replace the kind
        // as well as the value, so after reopening GetString finds nothing under "level".
        store.SetString("level", "3");
        store.SetInt("level", 4);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // A write through the moved-to store must still reach the file, and the moved-from store
        // must be destroyed at the end of the scope without harm to it.
        KeyValueStore moved = std::move(store);
        moved.SetString("name", "ace");
    }
    KeyValueStore store(path_);
    EXPECT_EQ(store.GetInt("coins"), 130);
    EXPECT_EQ(store.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(store.GetInt("highest"), INT_MAX);
    EXPECT_EQ(store.GetString("name"), "ace");
    // An empty string is a stored value and must come back as one, not as nullopt.
    EXPECT_EQ(store.GetString("motto"), "");
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(store.GetString("level"), std::nullopt);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(KeyValueStoreTest, ReadsNeverConvertBetweenKinds) {
    KeyValueStore store = KeyValueStore::InMemory();
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("text", "42");
    store.SetInt("number", 42);

    EXPECT_EQ(store.GetInt("text"), std::nullopt);
    EXPECT_EQ(store.GetString("number"), std::nullopt);
    // RawValue shows the stored kind: the text "42" and the number 42 are different values, and a
    // missing key gives a default StoredValue.
    EXPECT_EQ(store.RawValue("text"), StoredValue(std::string("42")));
    EXPECT_EQ(store.RawValue("number"), StoredValue(std::int64_t{42}));
    EXPECT_EQ(store.RawValue("missing"), StoredValue());
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(KeyValueStoreTest, QuotesSqlAndUnicodeRoundTripUnchanged) {
    // Each pair is a key and its value: quotes, SQL statements, parameter markers, LIKE wildcards,
    // non-ASCII text, an empty key and embedded zero bytes. The last pair passes explicit lengths
    // because a plain literal would end at the first zero: "nul", the zero and "inside" make 10
    // bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's", "don't"},
        {"\"quoted\"", "say \"hi\""},
        {"'); DROP TABLE kv; --", "'; DELETE FROM kv; --"},
        {"?1", "?2 :name @x $y"},
        {"%_*", "\\n is not a newline"},
        {"名前 ✈ ключ", "滑走路 🛫 Ünïcödé"},
        {"", "the empty key"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
    };
    {
        KeyValueStore store(path_);
        // This row would be gone if the DROP TABLE or DELETE text among the cases were ever run as
        // SQL.
        store.SetInt("sentinel", 1);
        for (const auto& [key, value] : cases) store.SetString(key, value);
    }
    KeyValueStore store(path_);
    EXPECT_EQ(store.GetInt("sentinel"), 1);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetString(key), value);
        EXPECT_EQ(store.RawValue(key), StoredValue(value));
    }
}

// Runs body in a child process that the test then kills with SIGKILL; body must not return
// before the kill.
void RunInKilledChild(const std::function<void()>& body) {
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        body();
        // Reached only when body returns without being killed. _exit ends the child at once, so it
        // does not go on to run the rest of the test program, and the parent then fails on
        // WIFSIGNALED.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(KeyValueStoreTest, ValueSetRightBeforeSigkillSurvives) {
    RunInKilledChild([&] {
        KeyValueStore store(path_);
        store.SetInt("coins", 1234);
        store.SetString("name", "pilot");
        // The signal ends the process before the store's destructor can run, so both values must
        // have reached the file by the time their Set calls returned.
        raise(SIGKILL);
    });
    LogCapture log;
    KeyValueStore store(path_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_EQ(store.GetString("name"), "pilot");
    // Recovering after a kill is ordinary work for the store: it must not log anything about it.
    EXPECT_TRUE(log.Lines().empty());
}

// A child writes round after round (write(store, round)) until the test kills it, some 30 ms
// after its 21st round.
void KillWhileWriting(const fs::path& path, const std::function<void(KeyValueStore&, int)>& write) {
    // The pipe tells the parent that the child has got far enough: the parent blocks in read until
    // the child sends one byte, however slow the machine is.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        KeyValueStore store(path);
        for (int i = 0;; ++i) {
            write(store, i);
            // Rounds count from 0, so i == 20 ends the 21st. The qualified ::write is the system
            // call, since the parameter named write hides it here. The loop goes on after the byte
            // is sent, so the kill can land at any point of a later round.
            if (i == 20) (void)!::write(ready[1], "x", 1);
        }
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(pid, SIGKILL);
    // Waits until the child is really gone, so that its hold on the database file has ended before
    // the caller opens the same path.
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(KeyValueStoreTest, KillInTheMiddleOfWritesKeepsEveryFinishedSet) {
    KillWhileWriting(path_, [](KeyValueStore& store, int i) {
        // The numbered key is written before the count, so a count of n promises that k0 to k(n-1)
        // are all there. A kill between the two calls leaves one key beyond the count, which the
        // check does not mind.
        store.SetInt("k" + std::to_string(i), i);
        store.SetInt("count", i + 1);
    });

    LogCapture log;
    KeyValueStore store(path_);
    EXPECT_TRUE(store.IsPersistent());
    std::optional<int> count = store.GetInt("count");
    ASSERT_TRUE(count.has_value());
    // The parent heard from the child after round 20, which set the count to 21, so anything lower
    // means a finished write was lost.
    ASSERT_GT(*count, 20);
    for (int i = 0; i < *count; ++i) ASSERT_EQ(store.GetInt("k" + std::to_string(i)), i) << i;
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

// One way to spoil the file. The name becomes part of the test's name, so it must be made of
// letters, digits or underscores; damage is called when the parent directory exists but the file
// does not.
struct DamageCase {
    std::string name;
    std::function<void(const fs::path&)> damage;
};

// GoogleTest finds this overload by argument lookup and prints the case by name instead of dumping
// the bytes of the struct.
void PrintTo(const DamageCase& damageCase, std::ostream* out) { *out << damageCase.name; }

class KeyValueStoreDamageTest : public KeyValueStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(KeyValueStoreDamageTest, FileIsSetAsideAndAFreshStoreStarts) {
    fs::create_directories(path_.parent_path());
    GetParam().damage(path_);
    // Taken after the damage and before any store opens the file, for the byte-for-byte comparison
    // with the file set aside.
    const std::string original = ReadBytes(path_);

    LogCapture log;
    {
        KeyValueStore store(path_);
        EXPECT_TRUE(store.IsPersistent());
        // Many of the damaged files hold a row key0, so finding it here would mean that old
        // contents had been carried into the fresh store.
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("coins", 5);
    }
    // The second open must accept the store created by the first. If it rejected that file too,
    // there would be two files aside and "coins" would be lost.
    KeyValueStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("coins"), 5);

    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // Exactly one warning may mention the store's path, and a warning must also give the path of
    // the file set aside, so that it can be found again.
    EXPECT_EQ(log.Count(LogLevel::Warning, path_.string()), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0].string()));
}

INSTANTIATE_TEST_SUITE_P(KeyValueStore, KeyValueStoreDamageTest,
                         testing::Values(DamageCase{"RandomBytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 1)); }},
                                         DamageCase{"TextFile", [](const fs::path& p) { WriteBytes(p, "coins=100\nname=pilot\n"); }},
                                         DamageCase{"MiddlePagesOverwritten",
                                                    [](const fs::path& p) {
                                                        WriteRealStore(p);
                                                        std::string bytes = ReadBytes(p);
                                                        // Overwrites 8192 bytes centred on the middle of the
                                                        // file. With 102400 bytes that is 47104 up to 55296,
                                                        // far from the header, so the file still looks like
                                                        // SQLite when it is opened.
                                                        bytes.replace(bytes.size() / 2 - 4096, 8192, RandomBytes(8192, 2));
                                                        WriteBytes(p, bytes);
                                                    }},
                                         DamageCase{"Truncated",
                                                    [](const fs::path& p) {
                                                        WriteRealStore(p);
                                                        // The first half stays as it was, including a header
                                                        // that still records the full number of pages.
                                                        fs::resize_file(p, fs::file_size(p) / 2);
                                                    }},
                                         // Every page stays well formed, so only a check of the key index against the rows
                                         // (not quick_check) sees it.
                                         DamageCase{"KeyIndexOutOfStepWithRows",
                                                    [](const fs::path& p) {
                                                        WriteRealStore(p);
                                                        std::string bytes = ReadBytes(p);
                                                        std::size_t row = bytes.find("targetVALUE-OF-TARGET");
                                                        ASSERT_NE(row, std::string::npos);
                                                        // The replacement has the same six letters' length,
                                                        // so no offset in the page moves. The row now says
                                                        // "tarxet" while the index still says "target".
                                                        bytes.replace(row, 6, "tarxet");
                                                        WriteBytes(p, bytes);
                                                    }},
                                         DamageCase{"WrongTableShape",
                                                    [](const fs::path& p) {
                                                        // The table has the right name but other columns and
                                                        // no key index, so the name alone must not be
                                                        // enough.
                                                        ExecSql(p, "CREATE TABLE kv(name TEXT, amount INTEGER);"
                                                                   "INSERT INTO kv VALUES ('key0', 1);");
                                                    }},
                                         // A schema that is not the store's own: what it defines must never run (this trigger
                                         // would hang the first write), so the file goes aside like a damaged one.
                                         DamageCase{"TriggerThatNeverEnds",
                                                    [](const fs::path& p) {
                                                        ExecSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                                                                   "INSERT INTO kv VALUES ('key0', 1);"
                                                                   "CREATE TRIGGER spin BEFORE INSERT ON kv BEGIN"
                                                                   " SELECT count(*) FROM (WITH RECURSIVE n(i) AS"
                                                                   " (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;");
                                                    }},
                                         DamageCase{"ViewInsteadOfTheTable",
                                                    [](const fs::path& p) {
                                                        // Selecting key and value from kv works here too, so
                                                        // a trial read cannot tell this file from a real
                                                        // store.
                                                        ExecSql(p, "CREATE TABLE rows(key TEXT, value);"
                                                                   "CREATE VIEW kv AS SELECT key, value FROM rows;");
                                                    }},
                                         DamageCase{"ExtraTable",
                                                    [](const fs::path& p) {
                                                        // The kv table itself is exactly right; only the
                                                        // second table makes the schema a foreign one.
                                                        ExecSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                                                                   "INSERT INTO kv VALUES ('key0', 1); CREATE TABLE extra(x);");
                                                    }},
                                         DamageCase{
                                             "ExtraIndex",
                                             [](const fs::path& p) {
                                                 ExecSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                                                            "INSERT INTO kv VALUES ('key0', 1); CREATE INDEX byValue ON kv(value);");
                                             }},
                                         DamageCase{"TableWithADefault",
                                                    [](const fs::path& p) {
                                                        // Column names and key match the store's table, and
                                                        // only the default expression differs, so comparing
                                                        // the columns by name would let it through.
                                                        ExecSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value DEFAULT (random()));"
                                                                   "INSERT INTO kv VALUES ('key0', 1);");
                                                    }}),
                         [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST_F(KeyValueStoreTest, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
    fs::create_directories(path_.parent_path());
    const std::string first = RandomBytes(4096, 3);
    const std::string second = RandomBytes(4096, 4);
    // Both files are garbage under the same path, with a store opened after each. The second write
    // truncates the fresh store that the first open left there. If both were set aside under one
    // name, only one content would remain in the list.
    WriteBytes(path_, first);
    { KeyValueStore store(path_); }
    WriteBytes(path_, second);
    { KeyValueStore store(path_); }

    std::vector<std::string> contents;
    for (const fs::path& aside : AsideFiles()) contents.push_back(ReadBytes(aside));
    // Directory order is unspecified, so both lists are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(KeyValueStoreTest, AKillNeverSplitsTheChangesOfOneApply) {
    KillWhileWriting(path_, [](KeyValueStore& store, int i) {
        // All three keys carry the same round number, so any difference between them after the
        // kill shows that one Apply was saved in part.
        store.Apply({{"paid", StoredValue(std::int64_t{i})},
                     {"level", StoredValue(std::int64_t{i})},
                     {"note", StoredValue(std::to_string(i))}});
    });

    KeyValueStore store(path_);
    std::optional<int> paid = store.GetInt("paid");
    ASSERT_TRUE(paid.has_value());
    // Round 20 was complete before the parent was told to go on, so an older number would be a
    // lost Apply.
    EXPECT_GE(*paid, 20);
    EXPECT_EQ(store.GetInt("level"), paid);
    EXPECT_EQ(store.GetString("note"), std::to_string(*paid));
}

TEST_F(KeyValueStoreTest, ApplyWritesAndDeletesTogetherAndCopiesKeepAnyKindExactly) {
    fs::create_directories(path_.parent_path());
    ExecSql(path_, "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                   "INSERT INTO kv VALUES ('ratio', 1.5), ('avatar', x'00ff'), ('nothing', NULL), ('coins', 7);");
    {
        KeyValueStore store(path_);
        // In Apply an empty StoredValue means delete, which is how "ratio" goes away. That differs
        // from the row 'nothing', whose SQL NULL is a value that HasKey still reports.
        store.Apply({{"coins", StoredValue(std::int64_t{9})}, {"name", StoredValue(std::string("ace"))}, {"ratio", StoredValue()}});
        for (const char* key : {"avatar", "nothing", "coins"}) store.CopyValue(key, std::string(key) + ".copy");
        // "coins.copy" already holds 9 from the loop above. A missing source must leave it alone,
        // neither deleting it nor emptying it.
        store.CopyValue("missing", "coins.copy");
        EXPECT_TRUE(store.HasKey("nothing")) << "a NULL is a value, unreadable as it is";
    }
    KeyValueStore store(path_);
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_EQ(store.GetString("name"), "ace");
    EXPECT_FALSE(store.HasKey("ratio"));
    EXPECT_EQ(store.GetInt("coins.copy"), 9) << "copying a missing key changes nothing";
    // Looks at the rows with SQLite directly, because a blob and a NULL both read as no value
    // through the store and could not be told apart there.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT typeof(value), hex(value) FROM kv WHERE key IN ('avatar.copy', 'nothing.copy')"
                                 " ORDER BY key",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    std::vector<std::string> copies;
    while (sqlite3_step(statement) == SQLITE_ROW)
        copies.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + " " +
                         reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // hex of NULL is an empty string, so the second entry is the type name followed by just the
    // separating space.
    EXPECT_EQ(copies, (std::vector<std::string>{"blob 00FF", "null "}));
}

TEST_F(KeyValueStoreTest, ValuesOfOtherKindsAreReportedAndReadAsNoValue) {
    fs::create_directories(path_.parent_path());
    ExecSql(path_, "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                   "INSERT INTO kv VALUES ('ratio', 1.5), ('avatar', x'00ff'),"
                   " ('big', 1099511627776), ('coins', 7);");
    LogCapture log;
    KeyValueStore store(path_);

    // The table has the store's own shape, so unusual values in it are no reason to set the file
    // aside: the store keeps using it and only warns.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ratio' holds a real"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'avatar' holds a blob"));
    EXPECT_EQ(store.RawValue("ratio"), StoredValue());
    EXPECT_EQ(store.GetString("avatar"), std::nullopt);
    // Too wide for an int: reading it must not truncate.
    EXPECT_EQ(store.GetInt("big"), std::nullopt);
    // 1 << 40 is 1099511627776, the number inserted above. Its low 32 bits are all zero, so a
    // truncating GetInt would have returned 0 instead of nullopt.
    EXPECT_EQ(store.RawValue("big"), StoredValue(std::int64_t{1} << 40));
    EXPECT_EQ(store.GetInt("coins"), 7);
}

TEST_F(KeyValueStoreTest, UnusablePathFallsBackToMemory) {
    WriteBytes(dir_ / "plain-file", "x");
    fs::create_directories(dir_ / "folder" / "store.db");
    // Two ways a path can fail: the first needs a directory where a plain file stands, the second
    // names a directory where the database file should be.
    const std::vector<fs::path> paths = {dir_ / "plain-file" / "saves" / "store.db", dir_ / "folder" / "store.db"};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        KeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
        // Without a file the store must still work for as long as the object lives.
        store.SetInt("coins", 3);
        EXPECT_EQ(store.GetInt("coins"), 3);
    }
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsValuesReadableForThisRun) {
    KeyValueStore store(path_);
    store.SetInt("coins", 10);
    store.SetString("name", "pilot");
    // Removes the database and its directory while the store has it open, so the next write is the
    // one that fails.
    fs::remove_all(path_.parent_path());

    LogCapture log;
    store.SetInt("coins", 11);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot save key 'coins'"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 11);
    // "name" was set before the failure and not touched since, so the values saved earlier must
    // stay readable too, not only the one whose save failed.
    EXPECT_EQ(store.GetString("name"), "pilot");
    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
}

} // namespace
} // namespace engine
