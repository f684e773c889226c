/*
 * Runs tweens through whole world frames of fixed length and looks at where they stand after a
 * known number of them. The first test covers the easing curves on their own; the rest use a world
 * with an owner component and a target under a parent. They cover local and world space, the time
 * scale, killing, objects destroyed midway and callbacks that throw. Most run a few frames more
 * than a tween needs, to show that it stops at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

TEST(TweenEase, EveryCurveRunsFromZeroToOneThroughItsMidpoint) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The midpoints follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25, OutQuad 1 - 0.25 =
    // 0.75 and OutCubic 1 - 0.125 = 0.875. OutBack is already past 1 at half time, because it
    // overshoots and comes back.
    const Case cases[] = {{Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},     {Ease::InOutQuad, 0.5f},
                          {Ease::OutCubic, 0.875f}, {Ease::InOutSine, 0.5f}, {Ease::OutBack, 1.0876975f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
    }
}

class TweenTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // Must stay the first member, since the initializers below create their objects in it.
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* target = world.CreateObject("Target", parent);
    Component& owner = *world.CreateObject("Owner")->AddComponent<Component>();
};

TEST_F(TweenTest, MoveEasesOutQuadByDefaultAndEndsExactlyAtTheTarget) {
    int steps = 0, completions = 0;
    Tweens::MoveLocal(owner, target, {10, 0, 0}, 1.0f)->OnUpdate([&] { ++steps; }).OnComplete([&] { ++completions; });
    Frames(30);
    // Thirty frames are half the duration, where OutQuad stands at 0.75, so 0.75 * 10 = 7.5.
    EXPECT_NEAR(target->transform.localPosition.x, 7.5f, 1e-3f);
    Frames(40);
    EXPECT_EQ(target->transform.localPosition, glm::vec3(10, 0, 0));
    // Seventy frames ran, but the one-second tween takes 60 steps and is then removed.
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
}

// The parent is moved and turned by 90 degrees, so local and world results differ. A local yaw of
// 30 reads as 120 in the world, while the world-space tween ends at 30 whatever the parent does.
TEST_F(TweenTest, MoveAndRotateWorkInLocalOrWorldSpace) {
    parent->transform.localPosition = {100, 0, 0};
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    GameObject* other = world.CreateObject("Other", parent);
    Tweens::MoveLocal(owner, target, {1, 0, 0}, 0.1f);
    Tweens::Move(owner, other, {1, 0, 0}, 0.1f);
    Tweens::RotateLocal(owner, target, glm::vec3(0, 30, 0), 0.1f);
    Tweens::Rotate(owner, other, {0, 30, 0}, 0.1f);
    Frames(10);
    EXPECT_EQ(target->transform.localPosition, glm::vec3(1, 0, 0));
    EXPECT_NEAR(glm::distance(other->transform.Position(), glm::vec3(1, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(target->transform.EulerAngles().y, 120, 1e-3f);
    EXPECT_NEAR(other->transform.EulerAngles().y, 30, 1e-3f);
}

// From 170 to -170 is 20 degrees by way of 180, but 340 by way of 0. Forward z is the cosine of
// the yaw, about -0.985 at both ends, so the long way would bring it up to 1.
TEST_F(TweenTest, RotationTakesTheShortestWayAcrossTheHalfTurn) {
    target->transform.SetLocalEulerAngles({0, 170, 0});
    Tweens::RotateLocal(owner, target, glm::vec3(0, -170, 0), 1.0f)->SetEase(Ease::Linear);
    float mostForward = -1;
    for (int i = 0; i < 60; ++i) {
        world.Frame(kFrame);
        mostForward = std::max(mostForward, target->transform.Forward().z);
        if (i == 29) {
            // Halfway the yaw is 180, which may also be read as -180, hence the absolute value.
            EXPECT_NEAR(std::abs(target->transform.LocalEulerAngles().y), 180, 1e-2f);
        }
    }
    EXPECT_LT(mostForward, -0.98f); // it never faced anywhere near yaw 0
    EXPECT_NEAR(target->transform.LocalEulerAngles().y, -170, 1e-3f);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroAndRealTimeOnesGoOn) {
    float game = 0, real = 0;
    Tweens::Float(owner, 0, 1, 0.5f, [&](float v) { game = v; });
    Tweens::Float(owner, 0, 1, 0.5f, [&](float v) { real = v; })->SetRealTime(true);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::timeScale = 2;
    // Fifteen frames at double speed are 15 * 2 / 60 = 0.5 seconds of game time, just the
    // duration.
    Frames(15);
    EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, KillStopsATweenWhereItStandsWithoutCompletingAndLeavesOthersRunning) {
    int completions = 0, othersCompleted = 0;
    float value = 0;
    auto floating = Tweens::Float(owner, 2, 4, 1.0f, [&](float v) { value = v; });
    floating->OnComplete([&] { ++completions; });
    auto move = Tweens::MoveLocal(owner, target, {5, 0, 0}, 1.0f);
    move->OnComplete([&] { ++completions; });
    GameObject* other = world.CreateObject("Other");
    Tweens::MoveLocal(owner, other, {5, 0, 0}, 1.0f)->OnComplete([&] { ++othersCompleted; });
    Frames(10);
    floating->Kill();
    move->Kill();
    const float stood = value;
    const glm::vec3 at = target->transform.localPosition;
    Frames(90);
    // The start value is 2, so this shows that the tween had moved before it was killed.
    EXPECT_GT(stood, 2);
    EXPECT_EQ(value, stood);
    EXPECT_EQ(target->transform.localPosition, at);
    EXPECT_EQ(other->transform.localPosition, glm::vec3(5, 0, 0));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(othersCompleted, 1);
    EXPECT_FALSE(floating->IsActive());
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOfAGoneTargetOrOwnerEndsQuietly) {
    GameObject* later = world.CreateObject("Later");
    Component& laterOwner = *later->AddComponent<Component>();
    int calls = 0;
    Tweens::MoveLocal(owner, target, {5, 0, 0}, 1.0f)->OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tweens::Float(laterOwner, 0, 1, 1.0f, [&](float) { ++calls; })->OnComplete([&] { ++calls; });
    Tweens::Move(owner, world.CreateObject("Orphan", later), {5, 0, 0}, 1.0f)->OnComplete([&] { ++calls; });
    GameObject* self = world.CreateObject("SelfDestroying");
    // With no duration this tween would finish in its first step, but its own update callback
    // destroys the target, so completion must not follow.
    Tweens::MoveLocal(owner, self, {1, 0, 0}, 0)->OnUpdate([&] { world.DestroyImmediate(self); }).OnComplete([&] { ++calls; });
    world.DestroyImmediate(parent);
    // Destroy takes effect later than DestroyImmediate, so the objects under "later" live through
    // the next frame.
    world.Destroy(later);
    Frames(1); // the owner of the float tween is still there this frame
    // The one call is the float's setter. The tween on the destroyed target adds none, and neither
    // does the completion of the self-destroying one.
    EXPECT_EQ(calls, 1);
    Frames(90);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    LogCapture log;
    float value = 0;
    Tweens::MoveLocal(owner, target, {1, 0, 0}, 0.1f)->OnUpdate([] { throw std::runtime_error("oops"); });
    Tweens::Float(owner, 0, 1, 0.1f, [&](float v) { value = v; });
    Frames(10);
    EXPECT_EQ(value, 1);
    // The message names the target by its path, the callback that threw and the exception's text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Parent/Target tween step: oops"));
}

} // namespace
