/*
 * Tests how GameData saves and reads back level, diamonds, mute and the outfit list, and what it
 * does with stored values it cannot use. GameData works on whichever store UseStore gave it, and
 * the fixture owns that store. Handing the store over again plays the part of restarting the app.
 * The outfit list also depends on the current catalogue, which the fixture writes as content and
 * opens through an AssetDB. Damaged values are expected to move to a ".damaged" key with one
 * warning, while the original key gets a usable value.
 */
#include "game/flow/GameData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include <sqlite3.h>

#include "engine/assets/AssetDB.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/stage/ResManager.h"
#include "tests/game/TempContent.h"

namespace {

using List = std::vector<ManClothToSaveLocal>;

// Compared as exact text, so member order and spacing count: a change in how the list is written
// shows up here.
constexpr const char* kSeededThree = R"([{"name":"cloth1","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                     R"({"name":"cloth2","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1},)"
                                     R"({"name":"cloth3","isUnlock":0,"prgIndex":0,"isCurrentSelect":0,"isNew":1}])";

// The same three entries as values, in the order name, isUnlock, prgIndex, isCurrentSelect, isNew.
const List kFreshThree{{"cloth1", 0, 0, 0, 1}, {"cloth2", 0, 0, 0, 1}, {"cloth3", 0, 0, 0, 1}};

class GameDataTest : public testing::Test {
protected:
    void SetUp() override { GameData::UseStore(&store); }
    // Detaches GameData first, since it would otherwise be left with a pointer to a store that
    // dies with the fixture.
    void TearDown() override {
        GameData::UseStore(nullptr);
        assets.reset();
    }

    // A catalogue of just these outfits, as the content of a (re)started app.
    void UseCatalogue(const std::vector<std::string>& outfits) {
        std::string list;
        for (const auto& name : outfits)
            list += (list.empty() ? "" : ",") + std::string(R"({"name":")") + name + R"(","Sprite":"pic_)" + name + "\"}";
        content.Write("data/ResLib/ResLib.json", R"({"clothSpriteList":[],"manClothsList":[)" + list + "]}");
        // Destroys the old database before the new one is built; assigning alone would construct
        // the new one while the old still lived.
        assets.reset();
        assets = std::make_unique<engine::AssetDB>(content.Root());
    }

    // A new run of the app over the same saved data.
    void Restart(const std::vector<std::string>& outfits) {
        UseCatalogue(outfits);
        GameData::UseStore(&store);
    }

    // Gives "<absent>" when the store has no text for the key, which keeps a missing value
    // distinct from an empty string.
    std::string Stored(const std::string& key) const { return store.GetString(key).value_or("<absent>"); }

    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    TempContent content;
    std::unique_ptr<engine::AssetDB> assets;
};

TEST_F(GameDataTest, FirstStartDefaults) {
    EXPECT_EQ(GameData::Level(), 1);
    EXPECT_EQ(GameData::Gem(), 0);
    EXPECT_EQ(GameData::CurrentUnlockingCloth(), "");
}

TEST_F(GameDataTest, ValuesSurviveARestart) {
    GameData::SetLevel(12);
    EXPECT_EQ(GameData::Level(), 12);
    GameData::SetGem(2500);
    GameData::SetCurrentUnlockingCloth("cloth4");
    // Reading after the store is handed over again shows that the values come from the store and
    // not from memory.
    GameData::UseStore(&store);
    EXPECT_EQ(GameData::Level(), 12);
    EXPECT_EQ(GameData::Gem(), 2500);
    EXPECT_EQ(GameData::CurrentUnlockingCloth(), "cloth4");
}

TEST_F(GameDataTest, AVictorySavesItsDiamondsWithTheNextLevelAndNeitherPassesTheTop) {
    // diamonds is wider than an int, so that a gain of ten billion can be passed in and must be
    // capped instead of wrapping.
    struct Case {
        int gem, level;
        long long diamonds;
        int gemAfter, levelAfter;
    };
    // 100 + 50 gives 150, and 2500 - 2000 gives 500, so a victory can also spend. INT_MAX - 10 +
    // 100 stops at INT_MAX, and a level already at INT_MAX stays there.
    for (const Case c : {Case{100, 3, 50, 150, 4}, Case{2500, 3, -2000, 500, 4}, Case{INT_MAX - 10, 5, 100, INT_MAX, 6},
                         Case{INT_MAX, INT_MAX - 1, 0, INT_MAX, INT_MAX}, Case{7, INT_MAX, 10'000'000'000LL, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.gem) + " + " + std::to_string(c.diamonds) + " at level " + std::to_string(c.level));
        GameData::SetGem(c.gem);
        GameData::SetLevel(c.level);
        // No outfit list goes with these victories; the last one below passes a list, which is
        // then saved in the same call.
        GameData::SaveVictory({c.diamonds, std::nullopt});
        EXPECT_EQ(GameData::Gem(), c.gemAfter);
        EXPECT_EQ(GameData::Level(), c.levelAfter);
        GameData::UseStore(&store);
        EXPECT_EQ(GameData::Gem(), c.gemAfter) << "as saved";
        EXPECT_EQ(GameData::Level(), c.levelAfter) << "as saved";
    }
    UseCatalogue({"cloth1"});
    GameData::SaveVictory({0, List{{"cloth1", 1, 0, 0, 0}}});
    EXPECT_EQ(GameData::ManClothList(), (List{{"cloth1", 1, 0, 0, 0}}));
}

// The mute survives a restart; a stored value that is no mute setting is set aside and sound plays.
TEST_F(GameDataTest, MuteIsKeptAndADamagedOneIsSetAside) {
    EXPECT_FALSE(GameData::Muted());
    GameData::SetMuted(true);
    Restart({});
    EXPECT_TRUE(GameData::Muted());

    struct Case {
        const char* label;
        std::function<void()> store;
        const char* aside;
    };
    const Case cases[] = {
        {"a number past 1", [this] { store.SetInt(GameData::kMutedKey, 7); }, "7"},
        {"text", [this] { store.SetString(GameData::kMutedKey, "yes"); }, "yes"},
    };
    for (const Case& c : cases) {
        // A new store for each case, or the second damaged value would find "muted.damaged" taken.
        // It is assigned in place, so its address stays the same.
        store = engine::KeyValueStore::InMemory();
        GameData::UseStore(&store);
        c.store();
        engine::LogCapture log;
        EXPECT_FALSE(GameData::Muted()) << c.label;
        // The bad value is replaced by 0 in the store, so the next start has nothing to set aside.
        EXPECT_EQ(store.GetInt(GameData::kMutedKey), 0) << c.label;
        // The copy keeps the type it was stored with, 7 as a number and "yes" as text, so it is
        // looked up as a number first and then as text.
        const auto keptInt = store.GetInt("muted.damaged");
        EXPECT_EQ(keptInt ? std::to_string(*keptInt) : Stored("muted.damaged"), c.aside) << c.label;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "muted.damaged"), 1) << c.label;
    }
}

TEST_F(GameDataTest, FirstClothListGetSeedsOneLockedNewEntryPerCatalogueCloth) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    EXPECT_EQ(GameData::ManClothList(), kFreshThree);
    // The first read also writes: the seeded list is in the store at once, without a
    // SetManClothList.
    EXPECT_EQ(Stored(GameData::kManClothListKey), kSeededThree);
}

TEST_F(GameDataTest, SecondGetIsEqualButSeparate) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    List first = GameData::ManClothList();
    // Changes only the caller's copy. Neither the next read nor the stored text may follow it
    // until SetManClothList is called.
    first[0].isUnlock = 1;
    first.pop_back();
    EXPECT_EQ(GameData::ManClothList(), kFreshThree);
    EXPECT_EQ(Stored(GameData::kManClothListKey), kSeededThree);
}

TEST_F(GameDataTest, SetListIsWhatTheNextGetReturns) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    // Leaves out cloth3 on purpose. The list comes back after the restart as it was set, without
    // the catalogue filling the gap.
    const List changed{{"cloth1", 1, 0, 1, 0}, {"cloth2", 1, 0, 0, 1}};
    GameData::SetManClothList(changed);
    EXPECT_EQ(Stored(GameData::kManClothListKey), GameData::ToJson(changed));
    Restart({"cloth1", "cloth2", "cloth3"});
    EXPECT_EQ(GameData::ManClothList(), changed);
}

TEST_F(GameDataTest, AnEmptyCatalogueSeedsAnEmptyListThatStaysUntilTheCatalogueHasOutfits) {
    UseCatalogue({});
    engine::LogCapture log;
    EXPECT_TRUE(GameData::ManClothList().empty());
    Restart({});
    EXPECT_TRUE(GameData::ManClothList().empty());
    // While the catalogue is empty, "[]" is a valid list: it survives a restart and gives no
    // warning.
    EXPECT_EQ(Stored(GameData::kManClothListKey), "[]");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
    Restart({"cloth1"});
    EXPECT_EQ(GameData::ManClothList(), (List{{"cloth1", 0, 0, 0, 1}}));
    // Once the catalogue has an outfit, the same "[]" counts as unusable, so it is set aside and a
    // new list is seeded.
    EXPECT_EQ(Stored("manClothList.damaged"), "[]");
}

TEST_F(GameDataTest, ClothAddedToTheCatalogueLaterDoesNotAppear) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    // Called only for its effect of seeding the store with three entries.
    GameData::ManClothList();
    Restart({"cloth1", "cloth2", "cloth3", "cloth4"});
    EXPECT_EQ(GameData::ManClothList(), kFreshThree);
}

TEST_F(GameDataTest, AListWithNothingReadableIsSetAsideAndStartsAfresh) {
    // Each text leaves no usable entry, so the whole list is seeded again. 1099511627776 is 2 to
    // the power of 40, too large for an int. The last case is well formed, but its only outfit is
    // unknown to the catalogue.
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "[{\"name\":\"cloth1\","},
        {"JSON but not a list", R"({"name":"cloth1","isUnlock":1,"prgIndex":0,"isCurrentSelect":0,"isNew":0})"},
        {"a member of the wrong type", R"([{"name":"cloth1","isUnlock":"yes","prgIndex":0,"isCurrentSelect":0,"isNew":0}])"},
        {"a name that is not text", R"([{"name":1,"isUnlock":1,"prgIndex":0,"isCurrentSelect":0,"isNew":0}])"},
        {"a flag past an int", R"([{"name":"cloth1","isUnlock":1099511627776,"prgIndex":0,"isCurrentSelect":0,"isNew":0}])"},
        {"an element that is not a record", R"([1])"},
        {"an empty list: nothing could ever be unlocked", "[]"},
        {"only outfits the catalogue lacks", R"([{"name":"gone","isUnlock":1,"prgIndex":0,"isCurrentSelect":1,"isNew":0}])"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Starting from an empty store makes each copy land under the plain ".damaged" name
        // instead of a numbered one.
        store = engine::KeyValueStore::InMemory();
        Restart({"cloth1", "cloth2", "cloth3"});
        // Stored after the restart and before the first read, so ManClothList itself has to find
        // the damage.
        store.SetString(GameData::kManClothListKey, text);
        engine::LogCapture log;

        EXPECT_EQ(GameData::ManClothList(), kFreshThree);
        EXPECT_EQ(Stored("manClothList.damaged"), text);
        EXPECT_EQ(Stored(GameData::kManClothListKey), kSeededThree);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "manClothList.damaged"), 1);
    }
}

TEST_F(GameDataTest, AListKeepsEveryEntryThatCanBeReadAndSetsTheTextAside) {
    Restart({"cloth1", "cloth2", "cloth3", "cloth4"});
    // cloth1 is kept, with 1.0 and true read as 1 and false as 0. cloth2 is dropped for a number
    // beyond an int, and cloth4 for 0.5, which is not whole. cloth3 lacks isNew and is kept with
    // the value of a fresh entry, 1.
    const std::string text = R"([{"name":"cloth1","isUnlock":1.0,"prgIndex":0,"isCurrentSelect":true,"isNew":false},)"
                             R"({"name":"cloth2","isUnlock":1099511627776,"prgIndex":0,"isCurrentSelect":0,"isNew":0},)"
                             R"({"name":"cloth3","isUnlock":1,"prgIndex":2,"isCurrentSelect":0},)"
                             R"({"name":"cloth4","isUnlock":0.5,"prgIndex":0,"isCurrentSelect":0,"isNew":0}])";
    store.SetString(GameData::kManClothListKey, text);
    engine::LogCapture log;
    const List kept{{"cloth1", 1, 0, 1, 0}, {"cloth3", 1, 2, 0, 1}};
    EXPECT_EQ(GameData::ManClothList(), kept);
    EXPECT_EQ(Stored("manClothList.damaged"), text);
    EXPECT_EQ(Stored(GameData::kManClothListKey), GameData::ToJson(kept));
    // The positions in the warning count from zero: 1 is cloth2 and 3 is cloth4.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot be read (1, 3) and entries missing members"), 1);
    // The first read stored the repaired list, so the second finds nothing wrong and neither the
    // copy nor the warning is repeated.
    EXPECT_EQ(GameData::ManClothList(), kept) << "read once, set aside once";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "manClothList.damaged"), 1);
}

TEST_F(GameDataTest, NumbersAndBooleansAreReadAsFlagsWithoutSettingAnythingAside) {
    Restart({"cloth1"});
    // Whole numbers and booleans are accepted forms, so 3.0 becomes 3 and the text is not treated
    // as damage.
    const std::string text = R"([{"name":"cloth1","isUnlock":true,"prgIndex":3.0,"isCurrentSelect":1,"isNew":false}])";
    store.SetString(GameData::kManClothListKey, text);
    EXPECT_EQ(GameData::ManClothList(), (List{{"cloth1", 1, 3, 1, 0}}));
    EXPECT_EQ(Stored("manClothList.damaged"), "<absent>");
}

// A value of any kind that is no count is kept, exactly as stored, beside the default.
TEST_F(GameDataTest, AStoredLevelOrDiamondCountThatIsNoCountIsSetAsideAndReadAsTheDefault) {
    struct Case {
        const char* key;
        // Written as SQL so that a case can store a real number, a blob or NULL.
        const char* stored; // as an SQL literal
        int expected;
        bool damaged;
    };
    // 2147483647 is the largest int and is accepted; one more is refused. Level 0 is refused
    // because levels start at 1. A real number is no count even when whole, as 2.0 shows, unlike
    // the 3.0 accepted inside the outfit list.
    const Case cases[] = {
        {GameData::kLevelKey, "'three'", 1, true},    {GameData::kLevelKey, "1.5", 1, true},
        {GameData::kLevelKey, "x'07'", 1, true},      {GameData::kLevelKey, "NULL", 1, true},
        {GameData::kLevelKey, "0", 1, true},          {GameData::kLevelKey, "-3", 1, true},
        {GameData::kLevelKey, "2147483648", 1, true}, {GameData::kLevelKey, "2147483647", INT_MAX, false},
        {GameData::kGemKey, "'many'", 0, true},       {GameData::kGemKey, "2.0", 0, true},
        {GameData::kGemKey, "NULL", 0, true},         {GameData::kGemKey, "-1", 0, true},
        {GameData::kGemKey, "2147483648", 0, true},   {GameData::kGemKey, "2147483647", INT_MAX, false},
    };
    // On disk, not in memory, because the test opens the same database a second time through
    // sqlite3.
    const std::filesystem::path save = content.Root() / "save.db";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        // Removes the previous case's file, so its key and damaged copy are gone; the store opened
        // next creates the table the INSERT needs.
        std::filesystem::remove(save);
        { engine::KeyValueStore created(save); }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("INSERT INTO kv VALUES ('") + c.key + "', " + c.stored + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The raw connection is closed before the store opens the file again.
        sqlite3_close(db);
        store = engine::KeyValueStore(save);
        GameData::UseStore(&store);
        engine::LogCapture log;

        EXPECT_EQ(std::string(c.key) == GameData::kLevelKey ? GameData::Level() : GameData::Gem(), c.expected);
        EXPECT_EQ(store.GetInt(c.key), c.expected) << "the default is what the save holds now";
        // HasKey asks only whether the copy exists, which also works for a copy that is NULL or a
        // blob and could not be read as a number or text.
        EXPECT_EQ(store.HasKey(std::string(c.key) + ".damaged"), c.damaged);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string(c.key) + ".damaged"), c.damaged ? 1 : 0);
    }
}

TEST_F(GameDataTest, ClothListThatIsNotTextIsSetAsideToo) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    // Damage of the wrong type, not wrong text: the copy must still be the number 42, not its text
    // form.
    store.SetInt(GameData::kManClothListKey, 42);
    engine::LogCapture log;
    EXPECT_EQ(GameData::ManClothList(), kFreshThree);
    EXPECT_EQ(store.GetInt("manClothList.damaged"), 42);
    EXPECT_EQ(Stored(GameData::kManClothListKey), kSeededThree);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "manClothList.damaged"), 1);
}

TEST_F(GameDataTest, EachDamageKeepsItsOwnCopyAndEntriesAreNeverDoubled) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    GameData::SetManClothList({{"cloth1", 1, 0, 1, 0}, {"cloth2", 1, 0, 0, 0}});
    store.SetString(GameData::kManClothListKey, "first damage");
    EXPECT_EQ(GameData::ManClothList(), kFreshThree);
    // Overwrites the list that was just seeded, so the second damage happens while the first copy
    // is still in the store.
    store.SetString(GameData::kManClothListKey, "second damage");
    EXPECT_EQ(GameData::ManClothList(), kFreshThree);

    EXPECT_EQ(Stored("manClothList.damaged"), "first damage");
    // The second copy gets a number instead of replacing the first, so neither damaged text is
    // lost.
    EXPECT_EQ(Stored("manClothList.damaged2"), "second damage");
    EXPECT_EQ(Stored(GameData::kManClothListKey), kSeededThree);
}

using ResManagerTest = GameDataTest;

// Runs on the GameData fixture under another suite name. The catalogue is set up before the
// component is added, because the manager reads its list as it is created, and that read also
// seeds the store.
TEST_F(ResManagerTest, WorkingCopyIsLoadedWhenTheManagerIsCreated) {
    UseCatalogue({"cloth1", "cloth2", "cloth3"});
    engine::World world;
    auto* manager = world.CreateObject("ResManager")->AddComponent<Manager::ResManager>();
    EXPECT_EQ(manager->manClothList, kFreshThree);
    EXPECT_EQ(Stored(GameData::kManClothListKey), kSeededThree);
    EXPECT_FALSE(manager->GetManClothIsAllUnlock());

    // Changes only the manager's working copy, which is what GetManClothIsAllUnlock looks at.
    for (auto& cloth : manager->manClothList) cloth.isUnlock = 1;
    EXPECT_TRUE(manager->GetManClothIsAllUnlock());
    manager->manClothList.clear();
    // An empty list counts as all unlocked, since no locked entry is found in it.
    EXPECT_TRUE(manager->GetManClothIsAllUnlock());
}

} // namespace
