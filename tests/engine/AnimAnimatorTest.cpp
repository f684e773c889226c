/*
 * Drives an Animator through a World at 60 frames a second and checks its state machine:
 * parameters, layer weights, transitions, state time and the reporting of broken transitions. A
 * test sets bools or triggers, and the change of state shows after the next world frame.
 * Transitions are tried in list order with at most one taken per frame, so the order of the
 * strings in kMachine is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

class AnimAnimator : public testing::Test {
protected:
    // Built the way scene files build it: fields set before it wakes.
    Animator* Make(std::vector<std::string> transitions) {
        // The scope lasts until Make returns, by which time the fields below are filled in.
        World::AwakeningScope scope(world);
        Animator* a = world.CreateObject("Dancer")->AddComponent<Animator>();
        a->states = {"idle", "walk", "show", "falling", "dance", "defeat"};
        // Shorter than the states list: falling, dance and defeat have no entry here and count as
        // one second long.
        a->clipLengths = {1.0f, 0.8f, 0.5f};
        a->oneShot = {"show", "defeat"};
        a->transitions = std::move(transitions);
        a->layers = {"Base Layer", "Arms", "Face"};
        return a;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole frame, so 0.45 s gives 27 frames and 0.02 s
        // gives one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(kFrame);
    }

    World world;
};

// "if" tests a bool, "!" inverts it, and "on" waits for a trigger and consumes it. "show -> idle"
// has no condition: show is a one-shot, and the transition is taken when its clip ends. "Any"
// matches whatever state is current.
const std::vector<std::string> kMachine = {
    "idle -> walk if walking", "walk -> idle if !walking", "Any -> falling on fall", "idle -> show on show", "show -> idle",
    "Any -> dance if dancing",
};

TEST_F(AnimAnimator, ParametersReadBackAndTriggersStaySetUntilReset) {
    Animator* a = Make({});
    EXPECT_FALSE(a->GetBool("walking"));
    a->SetBool("walking", true);
    EXPECT_TRUE(a->GetBool("walking"));
    a->SetBool("walking", false);
    EXPECT_FALSE(a->GetBool("walking"));

    a->SetTrigger("show"); // no transition uses it here: nothing consumes it
    Run(0.5f);
    EXPECT_TRUE(a->IsTriggerSet("show"));
    EXPECT_FALSE(a->GetBool("show")) << "bools and triggers are separate";
    a->ResetTrigger("show");
    EXPECT_FALSE(a->IsTriggerSet("show"));
}

TEST_F(AnimAnimator, LayersByNameWithClampedWeights) {
    Animator* a = Make({});
    EXPECT_EQ(a->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(a->GetLayerIndex("Face"), 2);
    EXPECT_EQ(a->GetLayerIndex("Legs"), -1);
    EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(a->GetLayerWeight(1), 0.0f);

    // Layer 2 is set before layer 1, so the base layer must keep its weight of 1 whichever layer
    // is written first. The 3.0 given to layer 1 is clamped to 1.
    a->SetLayerWeight(2, 0.25f);
    a->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(a->GetLayerWeight(1), 1.0f);
    EXPECT_EQ(a->GetLayerWeight(2), 0.25f);
    EXPECT_EQ(a->layerWeights, (std::vector<float>{1.0f, 1.0f, 0.25f})) << "weights live in the reflected field";
}

struct Step {
    const char* action; // "bool name value", "trigger name", "wait seconds"
    const char* expectState;
};

struct MachineCase {
    const char* label;
    std::vector<Step> steps;
};

// The show clip lasts 0.5 s: after 0.45 s it still plays, and 0.1 s later it has ended and idle is
// back. In the third case the trigger waits through walk. Clearing walking uses up that frame's
// one transition to reach idle, so show follows a frame later.
const MachineCase kMachineCases[] = {
    {"bool drives both ways", {{"bool walking 1", "walk"}, {"wait 1", "walk"}, {"bool walking 0", "idle"}}},
    {"trigger is consumed and a one-shot returns at its end",
     {{"trigger show", "show"}, {"wait 0.45", "show"}, {"wait 0.1", "idle"}, {"wait 0.5", "idle"}}},
    {"a trigger no transition can take waits for one",
     {{"bool walking 1", "walk"}, {"trigger show", "walk"}, {"bool walking 0", "idle"}, {"wait 0.02", "show"}}},
    {"Any transition leaves every state", {{"bool walking 1", "walk"}, {"trigger fall", "falling"}}},
};

TEST_F(AnimAnimator, TransitionsFollowParametersInListOrder) {
    for (const MachineCase& c : kMachineCases) {
        SCOPED_TRACE(c.label);
        Animator* a = Make(kMachine);
        EXPECT_EQ(a->CurrentState(), "idle");
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.action);
            char name[32] = {};
            float number = 0;
            // Each pattern begins with a literal word, so an action matches one branch at most.
            // The width of 31 leaves room for the terminating zero in name.
            if (std::sscanf(s.action, "bool %31s %f", name, &number) == 2) {
                a->SetBool(name, number != 0);
                world.Frame(kFrame);
            } else if (std::sscanf(s.action, "trigger %31s", name) == 1) {
                a->SetTrigger(name);
                world.Frame(kFrame);
            } else if (std::sscanf(s.action, "wait %f", &number) == 1) {
                Run(number);
            }
            EXPECT_EQ(a->CurrentState(), s.expectState);
        }
        // Removes this case's dancer, so that the next case starts with a fresh animator in idle
        // and no old parameters.
        world.DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimAnimator, OneTransitionPerFrameInListOrder) {
    Animator* a = Make(kMachine);
    a->SetBool("dancing", true);
    a->SetBool("walking", true);
    world.Frame(kFrame);
    // Both bools allow a transition out of idle, and "idle -> walk" comes first in the list. On
    // the next frame walk has no earlier match, so "Any -> dance" is taken.
    EXPECT_EQ(a->CurrentState(), "walk");
    world.Frame(kFrame);
    EXPECT_EQ(a->CurrentState(), "dance");
}

TEST_F(AnimAnimator, AnyTriggerRestartsTheStateButAnyBoolDoesNot) {
    Animator* a = Make(kMachine);
    a->SetTrigger("fall");
    Run(0.5f);
    ASSERT_EQ(a->CurrentState(), "falling");
    a->SetTrigger("fall");
    world.Frame(kFrame);
    EXPECT_EQ(a->CurrentState(), "falling");
    // The state name is the same before and after, so the time falling back to zero is what shows
    // the restart.
    EXPECT_EQ(a->StateTime(), 0.0f);
    EXPECT_FALSE(a->IsTriggerSet("fall"));

    a->SetBool("dancing", true);
    Run(0.5f);
    EXPECT_EQ(a->CurrentState(), "dance");
    EXPECT_GT(a->StateTime(), 0.45f) << "a held bool must not restart the state every frame";
}

TEST_F(AnimAnimator, NormalizedTimeCountsLoopsAndPhaseWrapsOrHolds) {
    Animator* a = Make({});
    ASSERT_TRUE(a->Play("walk")); // 0.8 s, looping
    Run(1.2f);
    // 1.2 s of a 0.8 s clip is 1.5 plays. The looping phase keeps the fraction, 0.5, while the
    // one-shot below also reaches 1.5 but holds its phase at 1.
    EXPECT_NEAR(a->NormalizedTime(), 1.5f, 0.01f);
    EXPECT_NEAR(a->ClipPhase(), 0.5f, 0.01f);

    ASSERT_TRUE(a->Play("defeat")); // 1 s (no length given), one-shot
    Run(1.5f);
    EXPECT_NEAR(a->NormalizedTime(), 1.5f, 0.01f);
    EXPECT_EQ(a->ClipPhase(), 1.0f);
    EXPECT_FALSE(a->IsLooping("defeat"));
    EXPECT_TRUE(a->IsLooping("walk"));
}

TEST_F(AnimAnimator, BrokenTransitionsAreReportedAndSkipped) {
    LogCapture log;
    // Entry 0 is good; the others have an unknown state, no arrow, an "Any" without a condition
    // and a "!" without a name. Problems skips the good one, so problems[0] speaks of
    // transitions[1] and problems[2] of transitions[3].
    Animator* a = Make({"idle -> walk if walking", "idle -> swim if walking", "idle walk", "Any -> dance", "idle -> walk if !"});
    const std::vector<std::string> problems = a->Problems();
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("transitions[1]"), std::string::npos);
    EXPECT_NE(problems[0].find("no state 'swim'"), std::string::npos);
    EXPECT_NE(problems[2].find("needs a condition"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error, "Dancer: Animator.transitions["), 4);

    a->SetBool("walking", true);
    world.Frame(kFrame);
    EXPECT_EQ(a->CurrentState(), "walk") << "the good transition still works";
    EXPECT_FALSE(a->Play("swim"));
    EXPECT_EQ(a->CurrentState(), "walk");
}

} // namespace
