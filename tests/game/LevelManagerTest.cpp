/*
 * Checks how LevelManager turns the stored level number into a level and dresses the stage with
 * it. The number goes in through GameData::SetLevel, SetCurrentLevel makes currentLevel from it,
 * and SetEnv puts that level's material, sky and items on the stage. GameData's store, the random
 * generator and RenderSettings::skybox live outside the fixture, so they must be set or reset
 * around each test. Tests that touch ground or items call BuildStage first.
 */
#include "game/flow/LevelManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameData.h"

namespace {

using Manager::LevelManager;

// The index goes into the names, so 4 gives "level4", "land4" and "sky4". Each call allocates its
// own objects, which lets the tests tell levels apart by pointer. The item names are left for the
// test to fill in.
std::shared_ptr<So::Level> MakeLevel(int index) {
    auto level = std::make_shared<So::Level>();
    level->name = "level" + std::to_string(index);
    auto land = std::make_shared<engine::Material>();
    land->name = "land" + std::to_string(index);
    level->landMaterial = engine::AssetRef<engine::Material>(land, land->name);
    auto sky = std::make_shared<engine::SkyMaterial>();
    sky->name = "sky" + std::to_string(index);
    level->skybox = engine::AssetRef<engine::SkyMaterial>(sky, sky->name);
    return level;
}

class LevelManagerTest : public testing::Test {
protected:
    // The store is put in place before the manager exists, so level numbers come from memory. The
    // fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        engine::Random::Seed(3);
        GameData::UseStore(&store);
        manager = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
        for (int i = 1; i <= 10; ++i) manager->levels.emplace_back(MakeLevel(i), "level" + std::to_string(i));
    }
    // Runs before the fixture's members are destroyed, so GameData drops its pointer while the
    // store is still alive. Without the reset, the last sky would stay set for the next test.
    void TearDown() override {
        GameData::UseStore(nullptr);
        engine::RenderSettings::skybox.reset();
    }

    const So::Level* Current() const { return manager->currentLevel.Get(); }

    // Two ground pieces of two tiles each, and an environment of four items.
    void BuildStage() {
        auto land = [&](const char* name) {
            engine::GameObject* piece = world.CreateObject(name);
            for (int i = 0; i < 2; ++i) world.CreateObject("tile", piece)->AddComponent<engine::MeshRenderer>();
            return piece;
        };
        manager->land1 = land("Land1");
        manager->land2 = land("Land2");
        engine::GameObject* env = world.CreateObject("Env");
        for (const char* item : {"palm", "rock", "torch", "cloud"}) world.CreateObject(item, env);
        // Rock starts switched off, so a test that names it proves that SetEnvItems also turns
        // items on.
        env->FindChild("rock")->SetActive(false);
        manager->envParent = env;
    }

    // Names come in the order of the children, not in the order they were asked for: asking for
    // torch and palm yields palm, torch.
    std::vector<std::string> ActiveItems() const {
        std::vector<std::string> names;
        for (auto& child : manager->envParent->Children())
            if (child->ActiveSelf()) names.push_back(child->name);
        return names;
    }

    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    engine::World world;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, LevelNumbersUpToTheCountPlayTheEntriesInOrder) {
    for (int n = 1; n <= 10; ++n) {
        GameData::SetLevel(n);
        manager->SetCurrentLevel();
        EXPECT_EQ(Current(), manager->levels[static_cast<size_t>(n - 1)].Get()) << "level " << n;
    }
}

// With ten entries drawn evenly, 300 draws miss a given one with a chance of 0.9^300, about 2e-14,
// so a missing entry means a real fault.
TEST_F(LevelManagerTest, PastTheLastLevelEachCallDrawsAnyEntryAgain) {
    std::set<const So::Level*> all;
    for (auto& level : manager->levels) all.insert(level.Get());
    for (int n : {11, 12, 500}) {
        GameData::SetLevel(n);
        std::set<const So::Level*> seen;
        for (int i = 0; i < 300; ++i) {
            manager->SetCurrentLevel();
            ASSERT_TRUE(all.contains(Current())) << "level " << n;
            seen.insert(Current());
        }
        EXPECT_EQ(seen.size(), all.size()) << "level " << n;
    }
}

TEST_F(LevelManagerTest, PastTheLastLevelStartsWithDifferentSeedsDrawDifferentLevels) {
    GameData::SetLevel(11);
    std::set<const So::Level*> seen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Reseeding before every draw imitates a fresh start of the game, where only the first
        // draw counts.
        engine::Random::Seed(seed);
        manager->SetCurrentLevel();
        seen.insert(Current());
    }
    EXPECT_GT(seen.size(), 2u) << "a start past the last level is not stuck on one entry";
}

TEST_F(LevelManagerTest, NoLevelsFailsWithTheListMessage) {
    manager->levels.clear();
    try {
        manager->SetCurrentLevel();
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "List member is not enough");
    }
}

TEST_F(LevelManagerTest, EnvItemsHideEverythingThenShowTheNamedOnes) {
    BuildStage();
    manager->SetEnvItems({"rock", "cloud"});
    EXPECT_EQ(ActiveItems(), (std::vector<std::string>{"rock", "cloud"}));
    manager->SetEnvItems({});
    EXPECT_TRUE(ActiveItems().empty());
}

// Palm exists, so the exception can only come from the unknown name.
TEST_F(LevelManagerTest, EnvItemThatDoesNotExistIsReported) {
    BuildStage();
    EXPECT_THROW(manager->SetEnvItems({"palm", "unicorn"}), std::exception);
}

TEST_F(LevelManagerTest, SetEnvDressesGroundSkyAndItemsAndTwiceIsLikeOnce) {
    BuildStage();
    GameData::SetLevel(4);
    manager->SetCurrentLevel();
    // Must follow SetCurrentLevel, because the names are written into the level that currentLevel
    // points to.
    manager->currentLevel->itemNames = {"torch", "palm"};

    auto check = [&] {
        for (engine::GameObject* land : {manager->land1.Get(), manager->land2.Get()})
            for (auto& tile : land->Children())
                EXPECT_EQ(tile->GetComponent<engine::MeshRenderer>()->material.Get(), Current()->landMaterial.Get());
        EXPECT_EQ(engine::RenderSettings::skybox, Current()->skybox.Shared());
        EXPECT_EQ(ActiveItems(), (std::vector<std::string>{"palm", "torch"}));
    };
    manager->SetEnv();
    check();
    // The second run starts from a stage already dressed, so a result that depended on the initial
    // state would show here.
    manager->SetEnv();
    check();
}

TEST_F(LevelManagerTest, FirstFrameChoosesTheStoredLevel) {
    GameData::SetLevel(3);
    // SetCurrentLevel is not called here: the first frame has to make the choice itself, and
    // number 3 must give index 2.
    world.Frame(0.02f);
    EXPECT_EQ(Current(), manager->levels[2].Get());
}

} // namespace
