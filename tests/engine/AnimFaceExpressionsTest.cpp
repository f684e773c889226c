// The faces' expressions as the animator's state moves on: eased in and out, a later moment of
// a state taking over, broken rules skipped, and the blink on its own beat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/FaceExpressions.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

class AnimFaceExpressions : public testing::Test {
protected:
    // Builds a girl with an animator, a face and the expression rules under test, all set before
    // the scope closes. The proposal state can be entered only from walk, so a test has to set
    // walking before proposing.
    void Make(std::vector<std::string> rules) {
        World::AwakeningScope scope(world);
        GameObject* girl = world.CreateObject("Girl");
        animator = girl->AddComponent<Animator>();
        animator->states = {"idle", "walk", "proposal"};
        animator->transitions = {"idle -> walk if walking", "walk -> proposal if proposing", "proposal -> idle if !proposing"};
        face = girl->AddComponent<SkinnedMeshRenderer>();
        expressions = girl->AddComponent<FaceExpressions>();
        expressions->states = std::move(rules);
        // A change of expression takes 0.2 s, so a check 0.1 s after a change finds it partway and
        // one 0.4 s after finds it complete.
        expressions->fadeTime = 0.2f;
        expressions->blinkEvery = 3.0f;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(kFrame);
    }

    World world;
    Animator* animator = nullptr;
    SkinnedMeshRenderer* face = nullptr;
    FaceExpressions* expressions = nullptr;
};

TEST_F(AnimFaceExpressions, EachStateEasesToItsExpressionAndALaterMomentTakesOver) {
    // A rule reads state=expression, with an optional @seconds for the moment in the state when it
    // takes over. The last four are broken: no equals sign, no state, a time that is not a number
    // and a negative time.
    Make({"walk=smile", "proposal=surprise", "proposal@1.0=joy", "broken", "=x", "proposal@soon=joy", "proposal@-1=joy"});
    Run(0.5);
    EXPECT_EQ(face->Expression("smile"), 0.0f) << "idle is neutral";
    animator->SetBool("walking", true);
    Run(0.1);
    EXPECT_GT(face->Expression("smile"), 0.0f);
    EXPECT_LT(face->Expression("smile"), 1.0f) << "eased, not snapped";
    Run(0.3);
    EXPECT_FLOAT_EQ(face->Expression("smile"), 1.0f);
    animator->SetBool("proposing", true);
    Run(0.5);
    EXPECT_EQ(expressions->Wanted(), "surprise");
    EXPECT_FLOAT_EQ(face->Expression("surprise"), 1.0f);
    EXPECT_FLOAT_EQ(face->Expression("smile"), 0.0f);
    // This brings the time in proposal to about 1.3 s. The joy rule took over at 1.0 s, which
    // leaves longer than the 0.2 s fade for surprise to go and joy to arrive.
    Run(0.8);
    EXPECT_EQ(expressions->Wanted(), "joy") << "the broken rules were skipped, not read as joy at once";
    EXPECT_FLOAT_EQ(face->Expression("joy"), 1.0f);
    EXPECT_FLOAT_EQ(face->Expression("surprise"), 0.0f);
    animator->SetBool("proposing", false);
    // Walking has to be cleared as well, or idle would lead straight back to walk and its smile.
    animator->SetBool("walking", false);
    Run(0.5);
    EXPECT_EQ(expressions->Wanted(), "");
    EXPECT_FLOAT_EQ(face->Expression("joy"), 0.0f);
}

// Expressions that have settled are left alone; a model put in their place takes them on at once.
TEST_F(AnimFaceExpressions, AFaceThatReplacesASettledOneShowsTheSameExpression) {
    Make({"walk=smile"});
    animator->SetBool("walking", true);
    Run(0.5);
    ASSERT_FLOAT_EQ(face->Expression("smile"), 1.0f);
    // The owner is fetched while the renderer still exists, because the new one has to go on the
    // same object.
    GameObject* girl = face->gameObject();
    world.Destroy(face);
    // One frame's worth of seconds rounds to exactly one frame, so the world runs once without a
    // face before the new one is added.
    Run(kFrame);
    face = girl->AddComponent<SkinnedMeshRenderer>();
    Run(0.5);
    EXPECT_FLOAT_EQ(face->Expression("smile"), 1.0f);
}

TEST_F(AnimFaceExpressions, TheEyesShutBrieflyOnceABeat) {
    Make({});
    float most = 0.0f;
    int shutFrames = 0;
    // Six seconds of frames at a blink every three seconds gives two beats. The bounds allow from
    // 2 to 16 frames in which the eyes are more than half shut, both beats together.
    for (int i = 0; i < 6 * 60; ++i) {
        world.Frame(kFrame);
        most = std::max(most, face->Expression("blink"));
        shutFrames += face->Expression("blink") > 0.5f;
    }
    EXPECT_GT(most, 0.8f);
    EXPECT_GE(shutFrames, 2);
    EXPECT_LE(shutFrames, 2 * 8) << "two beats in six seconds, each a fraction of a second";
}

TEST(SkinnedMeshRendererExpressions, WeightsAreClampedAndAnUnsetOneIsNeutral) {
    SkinnedMeshRenderer face;
    EXPECT_EQ(face.Expression("smile"), 0.0f);
    // NAN needs its own case because it compares false with everything, so a plain clamp can let
    // it through. Here it must come out as 0.
    for (const auto& [given, kept] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}}) {
        face.SetExpression("smile", given);
        EXPECT_EQ(face.Expression("smile"), kept) << given;
    }
    // Four writes to the same name leave one entry, since setting an expression again replaces its
    // weight.
    EXPECT_EQ(face.Expressions().size(), 1u);
}

} // namespace
