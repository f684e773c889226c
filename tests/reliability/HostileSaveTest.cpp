// Saves that a real device can hand the game: damaged, strange, huge, on a full disk, in a
// folder that takes no writes. The game starts every time, keeps what it cannot read, and never
// writes over a damaged save before it is set aside.
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/KeyValueStore.h"
#include "tests/match/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Plants a hostile save, runs the real game binary on it as a child process, then checks both the
// game's reported state and what became of the save. Most cases need the save written and closed
// before RunWithSave starts, since the game opens the same path itself. ExpectFreshStart is the
// shared verdict; the tests add their own checks on the kept value, the copy set aside, the log or
// the untouched bytes. ReadBytes compares files as raw bytes, and a file that cannot be opened
// reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A small tmpfs at `dir` (root only, as in CI); false where it cannot be mounted.
bool MountTmpfs(const fs::path& dir, const char* options) {
    // Made before the root check, so the folder exists even when this returns false; the read-only
    // test then writes its save straight into it.
    fs::create_directories(dir);
    return geteuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
}

// Declare it after the GameRunner whose folder holds `dir`: destructors run in reverse order, so
// the mount is gone before the runner is. MNT_DETACH lets the unmount succeed even if something
// still has the folder open.
struct Folder {
    fs::path dir;
    bool mounted = false;
    ~Folder() {
        if (mounted) umount2(dir.c_str(), MNT_DETACH);
    }
};

// Headless and capped at 0.2 seconds, which covers loading a save but not a match. The game's
// stderr is folded into stdout, so run.output carries the log lines that tests search.
GameRun RunWithSave(GameRunner& runner, const fs::path& save) {
    const fs::path state = runner.Dir() / "state.json";
    return RunCommand(ShellQuote(RUNWAY_BINARY) + " --headless --max-seconds 0.2 --save " + ShellQuote(save.string()) + " --state " +
                          ShellQuote(state.string()) + " 2>&1",
                      state, runner.Dir() / "none.jsonl");
}

// The ASSERT leaves only this helper, not the calling test, so the caller's later checks still run
// after a failed start.
void ExpectFreshStart(const GameRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["level"], 1) << run.output;
    EXPECT_EQ(run.state["gem"], 0) << run.output;
    EXPECT_EQ(run.state["manClothList"].size(), 7u) << run.output;
}

struct StoredCase {
    const char* what;
    const char* key;
    // A function rather than a string, so the megabytes of text are built when the case runs and
    // not when the suite is registered.
    std::function<std::string()> text;
};

class HostileStoredValue : public testing::TestWithParam<StoredCase> {};

// The odd value stays in the save, under its key or set aside beside it, and play starts afresh.
TEST_P(HostileStoredValue, StartsAfreshAndKeepsTheValue) {
    const StoredCase& c = GetParam();
    GameRunner runner;
    const std::string text = c.text();
    {
        // The inner scope closes the store before the game opens the same file; the store below is
        // a second one, opened after the game has ended.
        engine::KeyValueStore store(runner.SavePath());
        store.SetString(c.key, text);
    }
    ExpectFreshStart(RunWithSave(runner, runner.SavePath()));
    engine::KeyValueStore store(runner.SavePath());
    bool kept = false;
    // For the key "level" this accepts the text under "level" or under "level.damaged".
    for (const std::string suffix : {"", ".damaged"}) kept = kept || store.GetString(c.key + suffix) == text;
    EXPECT_TRUE(kept) << "the value was lost";
}

// The cases differ in how they break a parser: 200000 brackets that never close, a well-formed
// string of 8 MiB where a list belongs, 50000 objects correctly nested and closed, and a word
// where a number belongs.
INSTANTIATE_TEST_SUITE_P(Cases, HostileStoredValue,
                         testing::Values(StoredCase{"deeply_nested_outfits", "manClothList", [] { return std::string(200000, '['); }},
                                         StoredCase{"huge_outfits", "manClothList",
                                                    [] { return "\"" + std::string(8 << 20, 'x') + "\""; }},
                                         StoredCase{"outfits_of_objects", "manClothList",
                                                    [] {
                                                        std::string deep;
                                                        for (int i = 0; i < 50000; ++i) deep += "{\"a\":";
                                                        return deep + "1" + std::string(50000, '}');
                                                    }},
                                         StoredCase{"level_as_text", "level", [] { return std::string("twelve"); }}),
                         [](const auto& param) { return std::string(param.param.what); });

// A trigger that never ends on every write: the save is data, so it is set aside unrun.
TEST(HostileSave, ASaveWhoseSchemaDefinesCodeIsSetAsideWithoutRunningIt) {
    GameRunner runner;
    { engine::KeyValueStore store(runner.SavePath()); }
    // The store above has created the kv table and closed; raw SQLite is used from here because
    // the test needs to add triggers.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(runner.SavePath().c_str(), &db), SQLITE_OK);
    // The row goes in before the triggers exist, or this very insert would spin for ever. Its
    // level 5 also gives the fresh start meaning: a run that reports level 1 did not use this
    // save.
    const char* spin = "INSERT INTO kv VALUES ('level', 5);"
                       "CREATE TRIGGER spinOnInsert BEFORE INSERT ON kv BEGIN SELECT count(*) FROM (WITH RECURSIVE"
                       " n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;"
                       "CREATE TRIGGER spinOnUpdate BEFORE UPDATE ON kv BEGIN SELECT count(*) FROM (WITH RECURSIVE"
                       " n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;";
    ASSERT_EQ(sqlite3_exec(db, spin, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    // Taken after the close, so it holds the finished file that the copy set aside must match byte
    // for byte.
    const std::string original = ReadBytes(runner.SavePath());

    const GameRun run = RunWithSave(runner, runner.SavePath());
    ExpectFreshStart(run);
    EXPECT_NE(run.output.find("trigger 'spinOn"), std::string::npos) << run.output;
    // Adds one for each .corrupt- file equal to the original, so a changed copy counts 0 and a
    // second identical copy fails the check too.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(runner.SavePath().parent_path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside += ReadBytes(entry.path()) == original;
    EXPECT_EQ(aside, 1) << "the foreign save is kept as it was";
}

TEST(HostileSave, AFullDiskStillPlaysAndSaysSo) {
    GameRunner runner;
    Folder full{runner.Dir() / "full"};
    full.mounted = MountTmpfs(full.dir, "size=64k");
    if (!full.mounted) GTEST_SKIP() << "needs root to mount a small tmpfs";
    {
        std::ofstream filler(full.dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes until the stream fails for want of space: 64 KiB holds at most 16 of these
        // blocks. The scope then closes the file, which stays to keep the disk full.
        while (filler.write(block.data(), block.size())) {}
    }
    const GameRun run = RunWithSave(runner, full.dir / "save.db");
    ExpectFreshStart(run);
    EXPECT_NE(run.output.find("[error]"), std::string::npos) << "the lost saving must be logged: " << run.output;
}

TEST(HostileSave, AReadOnlyFolderKeepsItsDamagedSaveUntouched) {
    GameRunner runner;
    Folder locked{runner.Dir() / "locked"};
    // Begins like an SQLite file, but the sixteenth byte is 0x7f where the format has a zero, so
    // it is not a valid database.
    const std::string damaged = "SQLite format 3" + std::string(3000, '\x7f');
    if (MountTmpfs(locked.dir, "size=1m")) {
        locked.mounted = true;
        // The temporary stream closes at the end of this statement. The bytes are then on the
        // mount before it turns read-only, and no open writer blocks the remount.
        std::ofstream(locked.dir / "save.db", std::ios::binary) << damaged;
        ASSERT_EQ(mount(nullptr, locked.dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else {
        std::ofstream(locked.dir / "save.db", std::ios::binary) << damaged;
        // Without a mount, taking away the folder's write permission stands in: files in it can be
        // read, but none can be created, renamed or deleted by an ordinary user.
        fs::permissions(locked.dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    ExpectFreshStart(RunWithSave(runner, locked.dir / "save.db"));
    EXPECT_EQ(ReadBytes(locked.dir / "save.db"), damaged);
    // Gives the write permission back so the folder's contents can be deleted afterwards.
    if (!locked.mounted) fs::permissions(locked.dir, fs::perms::owner_all);
}

} // namespace
