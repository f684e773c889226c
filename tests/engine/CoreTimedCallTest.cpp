/*
 * Schedules named calls on components with Invoke, steps the world by 1/60 s frames and compares
 * the order in which the calls were noted. A call is identified by its owner and its name together
 * and becomes due by game time, so the time scale can hold it back. The fixture's Note builds
 * callbacks that append to one shared list, which makes order, repeats and missing calls visible
 * in a single comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

class CoreTimedCall : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // The callback refers to the fixture but holds its own copy of the text, so it may run long
    // after the argument is gone.
    std::function<void()> Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }

    World world;
    Component* owner = world.CreateObject("Owner")->AddComponent<Component>();
    std::vector<std::string> calls;
};

TEST_F(CoreTimedCall, RunsOnceAfterItsDelayOfGameTime) {
    owner->Invoke("a", 0.5f, Note("a"));
    EXPECT_TRUE(owner->IsInvoking("a"));
    // 27 frames are 0.45 s, just short of the delay. The 600 frozen frames add nothing, and six
    // more make 0.55 s.
    Frames(27);
    EXPECT_TRUE(calls.empty());
    Time::timeScale = 0;
    Frames(600);
    EXPECT_TRUE(calls.empty());
    Time::timeScale = 1;
    Frames(6);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_FALSE(owner->IsInvoking("a"));
    Frames(60);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CoreTimedCall, CancelAndRescheduleAreByNameOnTheSameComponent) {
    Component* other = world.CreateObject("Other")->AddComponent<Component>();
    owner->Invoke("x", 0.1f, Note("first"));
    owner->Invoke("x", 0.2f, Note("second")); // replaces the first
    other->Invoke("x", 0.1f, Note("other"));  // same name, another owner
    owner->Invoke("y", 0.1f, Note("y"));
    owner->CancelInvoke("y");
    EXPECT_FALSE(owner->IsInvoking("y"));
    // 0.15 s: past the 0.1 s at which the replaced call would have run, short of the 0.2 s of its
    // replacement. Six more frames make 0.25 s.
    Frames(9);
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
    Frames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "second"}));
}

TEST_F(CoreTimedCall, CallsDueInOneFrameRunInDueOrderThenSchedulingOrder) {
    owner->Invoke("c", 0.012f, Note("c"));
    owner->Invoke("b", 0.004f, Note("b1"));
    owner->Invoke("a", 0.001f, Note("a"));
    owner->Invoke("b2", 0.004f, Note("b2"));
    // One frame is about 0.0167 s, so all four are due in it. The two at 0.004 s have different
    // names, so neither replaces the other and the tie falls to scheduling order.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST_F(CoreTimedCall, SelfReschedulingCallRunsOncePerFrame) {
    int runs = 0;
    std::function<void()> tick = [&] {
        ++runs;
        // A call scheduled with no delay from inside a running call must wait for the next frame,
        // or this would loop forever within one. The function captures itself by reference, so it
        // has to outlive the frames below.
        owner->Invoke("tick", 0, tick);
    };
    owner->Invoke("tick", 0, tick);
    Frames(10);
    EXPECT_EQ(runs, 10);
}

TEST_F(CoreTimedCall, DestroyingTheOwnerCancelsItsCalls) {
    Component* doomed = world.CreateObject("Doomed")->AddComponent<Component>();
    Component* removed = owner->gameObject()->AddComponent<Component>();
    doomed->Invoke("late", 0.5f, Note("late"));
    doomed->Invoke("soon", 0, Note("due before the flush"));
    removed->Invoke("x", 0.1f, Note("removed"));
    // Takes effect at the end of the next frame, so "soon" still runs in that frame while "late",
    // due at 0.5 s, never does.
    world.Destroy(doomed->gameObject());
    world.DestroyImmediate(removed);
    EXPECT_FALSE(removed->IsInvoking("x"));
    Frames(60);
    EXPECT_EQ(calls, std::vector<std::string>{"due before the flush"});
}

TEST_F(CoreTimedCall, ThrowingCallIsLoggedAndOthersRun) {
    LogCapture log;
    // Scheduled first at the same due time, so the good call comes after the throw and shows that
    // the exception stops only its own call.
    owner->Invoke("bad", 0, [] { throw std::runtime_error("bang"); });
    owner->Invoke("good", 0, Note("good"));
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"good"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Owner timed call bad: bang"));
}

} // namespace
