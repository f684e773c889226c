/*
 * Checks a singleton component's registration across a world's life: it registers when it awakens
 * and is cleared with its world. A duplicate is destroyed together with its object, before its
 * hook runs. The static hook count is shared by the whole process, so the fixture zeroes it before
 * each test.
 */
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// A manager that counts how often its hook ran, across all its instances.
class ProbeManager : public Misc::Singleton<ProbeManager> {
public:
    ENGINE_COMPONENT(ProbeManager)
    static inline int hookRuns = 0;
    void AwakeHook() override { ++hookRuns; }
};

class SingletonTest : public testing::Test {
protected:
    void SetUp() override { ProbeManager::hookRuns = 0; }
};

TEST_F(SingletonTest, InstanceIsEmptyBeforeTheObjectExistsAndAfterTheWorldIsGone) {
    {
        engine::World world;
        EXPECT_EQ(ProbeManager::Instance(), nullptr);
        auto* manager = world.CreateObject("Manager")->AddComponent<ProbeManager>();
        EXPECT_EQ(ProbeManager::Instance(), manager);
        EXPECT_TRUE(manager->gameObject()->dontDestroyOnLoad);
        EXPECT_EQ(ProbeManager::hookRuns, 1);
    }
    EXPECT_EQ(ProbeManager::Instance(), nullptr);

    // A later world registers its own manager again.
    engine::World next;
    auto* again = next.CreateObject("Manager")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), again);
}

TEST_F(SingletonTest, SecondObjectIsRemovedWholeAtOnceAndItsHookNeverRuns) {
    engine::World world;
    auto* first = world.CreateObject("First")->AddComponent<ProbeManager>();

    engine::GameObject* second = world.CreateObject("Second");
    // A child and an unrelated component show that the whole object goes, not just the duplicate
    // manager.
    world.CreateObject("Child", second);
    second->AddComponent<engine::Component>();
    engine::LogCapture log;
    second->AddComponent<ProbeManager>();

    // Gone now, not at the end of the frame.
    EXPECT_EQ(world.Find("Second"), nullptr);
    // The pointer is still read here, so the test relies on a destroyed object staying readable at
    // least up to this check.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(world.ObjectCount(), 1);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(ProbeManager::hookRuns, 1);
    EXPECT_TRUE(log.Lines().empty());

    // A frame later, clearing up the duplicate must not have unregistered the first.
    world.Frame(0.1f);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_NE(world.Find("First"), nullptr);
}

TEST_F(SingletonTest, DuplicateInTheSameSceneBuildLosesToTheFirst) {
    engine::World world;
    engine::GameObject* first = nullptr;
    {
        // The scope holds back awakening until it closes, so neither manager is registered inside
        // it and the one created first wins afterwards.
        engine::World::AwakeningScope scope(world);
        first = world.CreateObject("First");
        first->AddComponent<ProbeManager>();
        world.CreateObject("Second")->AddComponent<ProbeManager>();
        EXPECT_EQ(ProbeManager::Instance(), nullptr);
    }
    EXPECT_EQ(ProbeManager::Instance(), first->GetComponent<ProbeManager>());
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(ProbeManager::hookRuns, 1);
}

} // namespace
