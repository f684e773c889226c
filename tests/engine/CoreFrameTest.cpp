/*
 * Drives a World by hand, one Frame at a time, and checks how the clock advances and in which
 * order a frame does its work. The order test hangs one recorder on each stage, from input to
 * render, all writing to a single list, so the list is the frame's sequence. A first frame gets
 * start-up out of the way before the list is cleared and the second frame is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;
constexpr float kFrame = 1 / 60.f;

TEST(CoreFrame, TimeScalesGameTimeAndLeavesRealTimeAlone) {
    World world;
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime, kFrame);
    Time::timeScale = 0.5f;
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime, kFrame / 2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, kFrame);
    Time::timeScale = 0;
    world.Frame(kFrame);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    // The three frames add 1, 0.5 and 0 steps of game time, 1.5 in all, while unscaled time gains
    // 3.
    EXPECT_NEAR(Time::time, 1.5 * kFrame, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 3.0 * kFrame, 1e-6);
    EXPECT_EQ(Time::frameCount, 3);

    World::Current()->Frame(10.0f); // a hitch or a return from the background
    // Ten seconds are cut down to the longest step, so even unscaled time does not jump by the
    // real gap.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, world.Pacing().longestStep);
}

struct Recorder : Component {
    explicit Recorder(Events& sink) : events(sink) {}
    void Update() override {
        events.push_back("update");
        // The exchange empties the pointer before the request, so Destroy is asked for once and
        // not again on the next frame.
        if (victim) world().Destroy(std::exchange(victim, nullptr));
    }
    void FixedUpdate() override { events.push_back("fixed"); }
    void OnDestroy() override { events.push_back("destroy"); }
    Events& events;
    GameObject* victim = nullptr;
};

// Waits before it writes, so starting the routine adds no event. It has no end of its own and is
// still running when the test finishes.
Routine EveryFrame(Events* events) {
    for (;;) {
        co_await WaitFrame{};
        events->push_back("routine");
    }
}

// Keeps itself going by asking for the next call from within the current one. Although the delay
// is 0, the expected list holds one "call": the new request has to wait for the next frame, or
// this would never return. The lambda copies both pointers because this function has returned by
// the time it runs.
void EveryFrameCall(Component* owner, Events* events) {
    owner->Invoke("tick", 0, [owner, events] {
        events->push_back("call");
        EveryFrameCall(owner, events);
    });
}

TEST(CoreFrame, OneFrameRunsInputUpdateRoutinesTweensCallsFixedStepsDestroyRender) {
    World world;
    Events events;
    auto* recorder = world.CreateObject("Recorder")->AddComponent<Recorder>(events);
    GameObject* victim = world.CreateObject("Victim");
    victim->AddComponent<Recorder>(events);
    recorder->StartRoutine("frames", EveryFrame(&events));
    EveryFrameCall(recorder, &events);
    // A length of 100 keeps the tween running through both frames.
    Tweens::Float(*recorder, 0, 1, 100, [](float) {})->OnUpdate([&] { events.push_back("tween"); });
    world.onInput = [&] { events.push_back("input"); };
    world.onFixedStep = [&] { events.push_back("fixed step"); };
    world.onRender = [&] { events.push_back("render"); };

    world.Frame(kFrame);
    events.clear();
    recorder->victim = victim; // the victim's own Update runs this frame before the flush
    world.Frame(kFrame);       // 2/60 s: the first fixed step falls in this frame
    // "update" and "fixed" appear twice, for the recorder and the victim. "fixed step" follows
    // once, after both components, and "destroy" comes from the victim alone, after it has taken
    // part in the whole frame.
    EXPECT_EQ(events,
              (Events{"input", "update", "update", "routine", "tween", "call", "fixed", "fixed", "fixed step", "destroy", "render"}));
}

} // namespace
