#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

// Starts a tween on another object, a timed call and a routine, each reaching back into this
// component's members, as the game's managers do.
class Worker : public Component {
public:
    explicit Worker(int* ran) : ran_(ran) {}
    void StartWork(GameObject* moved) {
        Tweens::MoveLocal(*this, moved, {10, 0, 0}, 1.0f)->OnUpdate([this] { ++*ran_; }).OnComplete([this] { ++*ran_; });
        Invoke("later", 0.5f, [this] { ++*ran_; });
        StartRoutine("loop", [this]() -> Routine {
            for (;;) {
                co_await WaitFrame{};
                ++*ran_;
            }
        });
    }

private:
    int* ran_;
};

TEST(CoreLifetime, DestroyingTheOwnerEndsItsTweensTimedCallsAndRoutinesWhileTheirTargetLives) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
        World world;
        GameObject* moved = world.CreateObject("Moved");
        GameObject* owner = world.CreateObject("Owner");
        int ran = 0;
        owner->AddComponent<Worker>(&ran)->StartWork(moved);
        world.Frame(kFrame);
        ASSERT_GT(ran, 0);
        if (immediate) world.DestroyImmediate(owner);
        else world.Destroy(owner);
        const int before = ran;
        for (int i = 0; i < 120; ++i) world.Frame(kFrame);
        EXPECT_LE(ran, before + (immediate ? 0 : 2)); // a pending destroy still runs this frame
        const glm::vec3 stood = moved->transform.localPosition;
        EXPECT_LT(stood.x, 10);
        EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
    }
}

TEST(CoreLifetime, AHandleTellsALiveTargetFromAGoneOneWithoutReachingIt) {
    World world;
    GameObject* object = world.CreateObject("Object");
    Handle<GameObject> handle(object);
    Handle<GameObject> unset;
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(unset.Get(), nullptr); // nothing was ever set: a legal null
    world.DestroyImmediate(object);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
#ifndef NDEBUG
    EXPECT_DEATH((void)handle.Get(), "handle to a destroyed object");
#endif
}

} // namespace
