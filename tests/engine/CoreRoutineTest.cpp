/*
 * Drives coroutines owned by a component through world frames of 1/60 s and checks when each step
 * runs. StartRoutine runs the body up to its first wait, and World::Frame then resumes it when
 * that wait is over. The tests count steps through pointers to their own locals, which tells
 * exactly how far a routine got after it was replaced, stopped, orphaned or had thrown.
 * Time::timeScale is static, so the test that sets it to 0 also sets it back to 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

// Never ends by itself. The count is 1 after the start and grows by one a frame, so n full frames
// leave n + 1.
Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await WaitFrame{};
    }
}

Routine AfterGameSeconds(float seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

Routine AfterRealSeconds(float seconds, bool* done) {
    co_await WaitRealSeconds{seconds};
    *done = true;
}

class CoreRoutine : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    World world;
    // The parent gives the owner the path "Root/Owner", which the log checks below look for.
    GameObject* object = world.CreateObject("Owner", world.CreateObject("Root"));
    Component* owner = object->AddComponent<Component>();
};

TEST_F(CoreRoutine, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    int count = 0;
    owner->StartRoutine("count", CountFrames(&count));
    EXPECT_EQ(count, 1);
    Frames(3);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(owner->IsRoutineRunning("count"));
}

TEST_F(CoreRoutine, GameSecondWaitsFreezeAtTimeScaleZeroAndRealSecondWaitsGoOn) {
    bool game = false, real = false;
    owner->StartRoutine("game", AfterGameSeconds(0.1f, &game));
    owner->StartRoutine("real", AfterRealSeconds(0.1f, &real));
    Time::timeScale = 0;
    // A wait of 0.1 s is six frames of 1/60 s. The checks stand at five frames (0.083 s) and eight
    // (0.133 s), clear of the sixth, where float rounding could decide either way.
    Frames(5);
    EXPECT_FALSE(real);
    Frames(3);
    EXPECT_TRUE(real);
    EXPECT_FALSE(owner->IsRoutineRunning("real"));
    Frames(60);
    EXPECT_FALSE(game);
    Time::timeScale = 1;
    // The 68 frames at scale zero added nothing to the game wait, so its 0.1 s is counted from
    // here.
    Frames(5);
    EXPECT_FALSE(game);
    Frames(3);
    EXPECT_TRUE(game);
}

TEST_F(CoreRoutine, StartingANameAgainReplacesItAndStopEndsIt) {
    int first = 0, second = 0, unnamed = 0;
    owner->StartRoutine("r", CountFrames(&first));
    owner->StartRoutine("r", CountFrames(&second));
    owner->StartRoutine("", CountFrames(&unnamed));
    owner->StartRoutine("", CountFrames(&unnamed)); // unnamed ones never replace each other
    Frames(2);
    // The first routine took its step at the start and was replaced before any frame. The second
    // has 1 + 2 steps, and the two unnamed ones share a counter: 2 * (1 + 2) = 6, then 2 * 2 more
    // by the later check.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(unnamed, 6);
    owner->StopRoutine("r");
    owner->StopRoutine(""); // names nothing
    EXPECT_FALSE(owner->IsRoutineRunning("r"));
    Frames(2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(unnamed, 10);
    owner->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(unnamed, 10);
}

TEST(CoreRoutineEnd, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    using End = void (*)(World&, GameObject&, Component&);
    struct Case {
        const char* what;
        End end;
        int count; // one step at start, one in the first frame, one more if the end is deferred
    };
    const Case cases[] = {
        {"deactivate self", [](World&, GameObject& o, Component&) { o.SetActive(false); }, 2},
        {"deactivate parent", [](World&, GameObject& o, Component&) { o.Parent()->SetActive(false); }, 2},
        {"destroy object", [](World& w, GameObject& o, Component&) { w.Destroy(&o); }, 3},
        {"destroy parent at once", [](World& w, GameObject& o, Component&) { w.DestroyImmediate(o.Parent()); }, 2},
        {"destroy component", [](World& w, GameObject&, Component& c) { w.DestroyImmediate(&c); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        GameObject* object = world.CreateObject("Owner", world.CreateObject("Root"));
        Component* owner = object->AddComponent<Component>();
        int count = 0;
        owner->StartRoutine("count", CountFrames(&count));
        world.Frame(kFrame);
        c.end(world, *object, *owner);
        for (int i = 0; i < 3; ++i) world.Frame(kFrame);
        EXPECT_EQ(count, c.count);
    }
}

TEST_F(CoreRoutine, CannotStartOnAnInactiveObject) {
    LogCapture log;
    object->SetActive(false);
    int count = 0;
    owner->StartRoutine("count", CountFrames(&count));
    // Zero, not one: calling the coroutine function runs none of its body, and a refused start
    // does not run it either.
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(owner->IsRoutineRunning("count"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Root/Owner"));
}

Routine StopsItself(Component* owner, int* steps) {
    ++*steps;
    co_await WaitFrame{};
    // Called while this very routine is executing, so its frame has to stay valid until the next
    // wait is reached.
    owner->StopRoutine("self");
    ++*steps; // runs on to its next wait, then never again
    co_await WaitFrame{};
    ++*steps;
}

Routine RestartsItself(Component* owner, int* generation, int* steps) {
    // Taken before the first wait and kept in the coroutine's frame, since later generations raise
    // the shared counter.
    const int mine = ++*generation;
    ++*steps;
    co_await WaitFrame{};
    // Replaces the routine that is running this line. The new generation runs to its own first
    // wait inside this call, then the old one goes on below.
    if (mine < 3) owner->StartRoutine("self", RestartsItself(owner, generation, steps));
    ++*steps;
    co_await WaitFrame{};
    *steps += 100; // a replaced generation must never get here
}

TEST_F(CoreRoutine, MayStopItselfOrRestartUnderItsOwnName) {
    int stopSteps = 0;
    owner->StartRoutine("self", StopsItself(owner, &stopSteps));
    Frames(4);
    EXPECT_EQ(stopSteps, 2);
    EXPECT_FALSE(owner->IsRoutineRunning("self"));

    int generation = 0, steps = 0;
    owner->StartRoutine("self", RestartsItself(owner, &generation, &steps));
    Frames(2);
    EXPECT_EQ(generation, 3);
    Frames(2);
    EXPECT_EQ(steps, 3 * 2 + 100); // generations 1 and 2 were replaced, 3 ran to its end
    EXPECT_FALSE(owner->IsRoutineRunning("self"));
}

TEST_F(CoreRoutine, LambdaRoutineKeepsItsCapturesPastTheFirstWait) {
    std::vector<int> seen;
    // A lambda coroutine reaches its captures through the lambda object, not through copies in its
    // frame. This lambda is a temporary, gone at the end of the statement, so StartRoutine must
    // keep it alive or `values` would dangle after the first wait.
    owner->StartRoutine("lambda", [&seen, values = std::vector<int>{1, 2, 3}]() -> Routine {
        for (int v : values) {
            seen.push_back(v);
            co_await WaitFrame{};
        }
    });
    // The values are pushed at the start and in frames one and two. The third frame leaves the
    // loop and ends the routine, and the fourth is slack.
    Frames(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(owner->IsRoutineRunning("lambda"));
}

Routine Throws() {
    co_await WaitFrame{};
    throw std::runtime_error("kaput");
}

TEST_F(CoreRoutine, ThrowingRoutineIsLoggedAndEndsAlone) {
    LogCapture log;
    int count = 0;
    owner->StartRoutine("bad", Throws());
    owner->StartRoutine("good", CountFrames(&count));
    Frames(2);
    // The throw comes in the first frame, yet the other routine gets its step in both frames: 1 +
    // 2.
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(owner->IsRoutineRunning("bad"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Root/Owner routine bad: kaput"), 1);
}

} // namespace
