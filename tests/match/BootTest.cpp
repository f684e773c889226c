// Whole-binary runs of the boot: fresh and returning saves, damaged saves, broken content.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/KeyValueStore.h"
#include "tests/match/GameRun.h"

namespace {

// The pieces join into one string without spaces or line breaks. Tests compare it as raw text with
// the stored value, so the key order and spacing matter there, and parsed with the list in the
// state, where they do not.
const char* const kSeededList = R"([{"name":"cloth1","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                R"({"name":"cloth2","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                R"({"name":"cloth3","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                R"({"name":"cloth4","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                R"({"name":"cloth5","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                R"({"name":"cloth6","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                R"({"name":"cloth7","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1}])";

// Starts without a save and plays one second of game time, then reads the state the binary
// reports.
TEST(BootRun, FreshSaveStartsAtLevelOneWithTheSeededOutfits) {
    GameRunner runner;
    const GameRun run = runner.Run({"--max-seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& s = run.state;
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["gem"], 0);
    EXPECT_EQ(s["currentUnlockingCloth"], "");
    // Level and gem read 1 and 0 above but are null in the store: a default is used without being
    // written. Of the four stored values looked at here, only the outfit list is written by a
    // fresh start.
    EXPECT_TRUE(s["store"]["level"].is_null());
    EXPECT_TRUE(s["store"]["gem"].is_null());
    EXPECT_TRUE(s["store"]["currentUnlcockingCloth"].is_null());
    EXPECT_EQ(s["store"]["manClothList"], kSeededList);
    EXPECT_EQ(s["manClothList"], nlohmann::json::parse(kSeededList));
    // The index counts from 0, so level 1 plays index 0 and level 3, in the next test, index 2.
    EXPECT_EQ(s["currentLevel"]["index"], 0);
    EXPECT_EQ(s["currentLevel"]["theme"], "Beach Party");
    EXPECT_EQ(s["currentLevel"]["dressUpArray"].size(), 4u);
    EXPECT_EQ(s["scoreCardTotalScore"], 0);
    EXPECT_EQ(s["timeScale"], 1.0);
    // Game time moves on in frames, so the end may miss the full second by up to a sixtieth.
    EXPECT_NEAR(s["gameSeconds"].get<double>(), 1.0, 1.0 / 60);
    EXPECT_TRUE(run.events.empty()) << "nothing is tracked before a match starts";
}

TEST(BootRun, ReturningSaveKeepsItsValuesAndPlaysItsLevel) {
    GameRunner runner;
    // The first run creates the save with the seven seeded outfits. Replacing them with a single
    // one then shows whether a later start fills the list up again.
    ASSERT_EQ(runner.Run({"--max-seconds", "0.1"}).exitCode, 0);
    {
        // The block closes the store before the binary opens the same file. The other tests that
        // prepare a save do likewise.
        engine::KeyValueStore store(runner.SavePath());
        store.SetInt("level", 3);
        store.SetInt("gem", 450);
        store.SetString("manClothList", R"([{"name":"cloth1","isUnlock":1,"prgIndex":0,"isCurrentSelect":1,"isNew":0}])");
    }
    const GameRun run = runner.Run({"--max-seconds", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["level"], 3);
    EXPECT_EQ(run.state["gem"], 450);
    EXPECT_EQ(run.state["currentLevel"]["index"], 2);
    EXPECT_EQ(run.state["manClothList"].size(), 1u) << "a stored list is never merged with the catalogue";
    EXPECT_EQ(run.state["manClothList"][0]["isCurrentSelect"], 1);
}

// Level 12 lies past the ten levels, where the level played has to be chosen, so the seed has
// something to decide. At level 3, say, the index would be 2 anyway. The second run starts on the
// save the first one left, and the states must still match.
TEST(BootRun, TheSameSeedGivesTheSameRun) {
    GameRunner runner;
    {
        engine::KeyValueStore store(runner.SavePath());
        store.SetInt("level", 12);
    }
    const GameRun a = runner.Run({"--max-seconds", "0.5", "--seed", "77"});
    const GameRun b = runner.Run({"--max-seconds", "0.5", "--seed", "77"});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.state, b.state);
    const int index = a.state["currentLevel"]["index"];
    EXPECT_TRUE(index >= 0 && index < 10) << "past the last level a start plays one of the levels, not " << index;
}

TEST(BootRun, ADamagedSaveFileIsSetAsideAndTheGameStartsAfresh) {
    GameRunner runner;
    runner.WriteFile(runner.SavePath(), "this is not a database, just some text that lost its way");
    const GameRun run = runner.Run({"--max-seconds", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.state["level"], 1);
    EXPECT_EQ(run.state["store"]["manClothList"], kSeededList);
    int asideFiles = 0;
    // Only the start of the name is checked, as more may follow it. The count must be exactly one:
    // the damaged file is kept, and kept once.
    for (const auto& entry : std::filesystem::directory_iterator(runner.Dir()))
        if (entry.path().filename().string().starts_with("save.db.corrupt")) ++asideFiles;
    EXPECT_EQ(asideFiles, 1);
}

TEST(BootRun, AnUnreadableOutfitListIsKeptAsideAndSeededAgain) {
    GameRunner runner;
    // Well-formed JSON whose isUnlock is text instead of a number, so it is the content of the
    // list that is refused, not its syntax.
    const std::string bad = R"([{"name":"cloth1","isUnlock":"yes"}])";
    {
        engine::KeyValueStore store(runner.SavePath());
        store.SetInt("level", 2);
        store.SetString("manClothList", bad);
    }
    const GameRun run = runner.Run({"--max-seconds", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("manClothList.damaged"), std::string::npos) << run.output;
    EXPECT_EQ(run.state["level"], 2) << "the rest of the save is untouched";
    EXPECT_EQ(run.state["store"]["manClothList"], kSeededList);
    // Opened only after the run has ended, to read what the binary left behind. The refused text
    // must be there unchanged under the new key.
    engine::KeyValueStore store(runner.SavePath());
    EXPECT_EQ(store.GetString("manClothList.damaged"), bad);
}

// The stored number 1099511627776 is 2 to the power of 40. Its low 32 bits are all zero, so
// cutting it down to an int would quietly give 0, while the level expected below is 1.
TEST(BootRun, StoredNumbersPastAnIntAreSetAsideNotTruncated) {
    GameRunner runner;
    {
        engine::KeyValueStore store(runner.SavePath());
        store.SetInt("level", 2);
        store.SetString("manClothList", "[]");
    }
    // Plain SQL puts the large numbers in directly, past the store's own setters. The block above
    // has already made the table and the rows for level and manClothList, which is why those two
    // are updated while gem, not stored yet, is inserted.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(runner.SavePath().c_str(), &db), SQLITE_OK);
    const char* big =
        "UPDATE kv SET value = 1099511627776 WHERE key = 'level';"
        "INSERT INTO kv(key, value) VALUES('gem', 1099511627776);"
        R"(UPDATE kv SET value = '[{"name":"cloth1","isUnlock":1099511627776,"prgIndex":0,"isCurrentSelect":0,"isNew":0},)"
        R"({"name":"cloth2","isUnlock":1,"prgIndex":0,"isCurrentSelect":1,"isNew":0}]' WHERE key = 'manClothList';)";
    ASSERT_EQ(sqlite3_exec(db, big, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    const GameRun run = runner.Run({"--max-seconds", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Both numbers fall back to the values of a fresh save.
    EXPECT_EQ(run.state["level"], 1);
    EXPECT_EQ(run.state["gem"], 0);
    // Unlike on a fresh save, where the stored level is null, the default is written here in place
    // of the refused number.
    EXPECT_EQ(run.state["store"]["level"], 1);
    // Only the entry with the oversized number is dropped. The list is not seeded again, and
    // cloth2 stays unlocked and selected.
    EXPECT_EQ(run.state["manClothList"],
              nlohmann::json::parse(R"([{"name":"cloth2","isUnlock":1,"prgIndex":0,"isCurrentSelect":1,"isNew":0}])"));
    engine::KeyValueStore store(runner.SavePath());
    // The set-aside value keeps its full 64 bits: 1 shifted left by 40 is the number written
    // above.
    EXPECT_EQ(store.RawValue("level.damaged"), engine::KeyValueStore::StoredValue(std::int64_t{1} << 40));
    EXPECT_EQ(store.RawValue("gem.damaged"), engine::KeyValueStore::StoredValue(std::int64_t{1} << 40));
    EXPECT_NE(run.output.find("manClothList.damaged"), std::string::npos) << run.output;
}

TEST(BootRun, NoCatalogueStopsAtStart) {
    GameRunner runner;
    const auto content = runner.CopyContent();
    // The rest of the content copy stays whole, so the stop can only come from the removed folder.
    // The second of play merely bounds the run should it start after all.
    std::filesystem::remove_all(content / "data/ResLib");
    const GameRun run = runner.Run({"--max-seconds", "1"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Could not find any singleton scrptable object instances in the resources"), std::string::npos)
        << run.output;
}

// Each flag's rule is checked in process (OptionsTest); here the binary's answer to one of each kind.
TEST(BootRun, BadFlagsAndUnwritableFilesAreRefusedWithExitCodeTwo) {
    GameRunner runner;
    // A plain file, used below as if it were a folder: nothing can be created at
    // "plain/events.jsonl", so opening the events file must fail.
    runner.WriteFile(runner.Dir() / "plain", "x");
    // The first entry spells out its type so that the list's element type can be deduced; the
    // others can then be bare braces. They cover a number that is not finite, an oversized window,
    // an unknown flag, a folder given as a script and an events file that cannot be written.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--max-seconds", "inf"},
                                                 {"--window", "540x1e10"},
                                                 {"--frobnicate"},
                                                 {"--script", runner.Dir().string()},
                                                 {"--events", (runner.Dir() / "plain/events.jsonl").string()}}) {
        const GameRun run = runner.Run(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // Each run needs one of the three answers; the check does not tie a certain answer to a
        // certain flag.
        EXPECT_TRUE(run.output.find("usage:") != std::string::npos || run.output.find("is a folder") != std::string::npos ||
                    run.output.find("--events: cannot write") != std::string::npos)
            << run.output;
        EXPECT_TRUE(run.state.is_null()) << "nothing was played";
    }
}

TEST(BootRun, HelpPrintsTheUsageAndEndsWell) {
    GameRunner runner;
    const GameRun run = runner.Run({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("usage: runway-duel"), std::string::npos) << run.output;
    // The exit code is 0 here, so the empty state is what shows that no game was started.
    EXPECT_TRUE(run.state.is_null()) << "nothing was played";
}

} // namespace
