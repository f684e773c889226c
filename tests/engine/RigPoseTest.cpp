/*
 * Checks how the rig poses a skeleton: the two-bone solver alone, then a whole girl from the
 * shared fixture, with clips and holds added by the test and with a bone left out. The girl's
 * tests run frames and then read the bones' transforms.
 */
#include <algorithm>

#include "engine/anim/PoseBuilder.h"
#include "engine/anim/RigLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/RigTestSupport.h"

using namespace engine;
using namespace engine::rig_test;

namespace {

class RigData : public RigFixture {};

TEST(RigLimb, ReachesTheTargetAndBendsTowardThePole) {
    const glm::vec3 target{0.1f, -0.5f, 0.25f};
    const LimbRotations limb = SolveLimb(target, 0.43f, 0.4f, {0, 0, 1});
    // At rest both bones hang along -y, 0.43 and 0.4 long. lower turns relative to upper, so the
    // second bone needs their product.
    const glm::vec3 knee = limb.upper * glm::vec3(0, -0.43f, 0);
    const glm::vec3 ankle = knee + limb.upper * limb.lower * glm::vec3(0, -0.4f, 0);
    EXPECT_LT(glm::distance(ankle, target), 1e-4f);
    // The point nearest the knee on the line from the hip to the target; what is left of the knee
    // beyond it is the bulge alone.
    const glm::vec3 mid = target * (glm::dot(knee, target) / glm::dot(target, target));
    EXPECT_GT(glm::dot(knee - mid, glm::vec3(0, 0, 1)), 0.05f) << "the knee bulges toward the pole";
    // Neither bone turns on its own axis: the limb's sides face where they did at rest, so the
    // skin over it is not wrung.
    for (const glm::vec3& side : {limb.upper * glm::vec3(1, 0, 0), limb.upper * limb.lower * glm::vec3(1, 0, 0)})
        EXPECT_GT(side.x, 0.9f) << "a bone turned on its own axis";
    const LimbRotations elbow = SolveLimb({0.05f, -0.3f, 0.2f}, 0.25f, 0.23f, {0, 0, -1});
    EXPECT_GT((elbow.upper * glm::vec3(1, 0, 0)).x, 0.9f) << "an elbow bulging back turns its arm";

    // The target is 2 away, while the limb reaches 0.43 + 0.4 = 0.83.
    const LimbRotations far = SolveLimb({0, -2, 0}, 0.43f, 0.4f, {0, 0, 1});
    EXPECT_LT(glm::distance(far.upper * glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)), 0.03f) << "out of reach: straight at it";
}

// A clip or hold the game adds is what a rig plays; one nobody added is reported.
TEST_F(RigData, TheRigPlaysTheClipsAndHoldsAddedToTheLibrary) {
    AddClip("library_test_nod", [](PoseBuilder& b, const ClipTime&) { b.Turn(Bone::Head, Euler(30, 0, 0)); });
    AddHold("library_test_reach", [](PoseBuilder& b, float) {
        b.PlaceHand(kRight, {0.3f, 1.6f, 0.3f}, glm::quat(1, 0, 0, 0), {1, 0, 0});
    });
    MakeGirl();
    rig->clips = {"dance=library_test_nod", "show=library_test_none"};
    rig->layerHolds = {"mug=library_test_reach"};
    const std::vector<std::string> problems = rig->Problems();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("'show=library_test_none'") != std::string::npos; }));
    EXPECT_FALSE(std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("library_test_nod") != std::string::npos || p.find("library_test_reach") != std::string::npos;
    }));

    Play("dance");
    animator->SetLayerWeight(animator->GetLayerIndex("mug"), 1.0f);
    Frames(40);
    EXPECT_NEAR(glm::degrees(glm::angle(Find(Bone::Head)->transform.localRotation)), 30.0f, 0.5f) << "the added clip nods";
    // The head stands at 1.39 and the hand hangs at 0.81 at rest, so passing 1.29 takes the hold.
    EXPECT_GT(At(Bone::HandR).y, At(Bone::Head).y - 0.1f) << "the added hold lifts the hand";
}

TEST_F(RigData, AMissingBoneLeavesTheSkeletonAloneWithAMessage) {
    LogCapture log;
    // HandR goes too, as its parent is not found. The log capture has to exist before this, or the
    // message would be missed.
    MakeGirl("LowerArmR");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no bone 'LowerArmR'"));
    Frames(3);
    EXPECT_EQ(Find(Bone::Hips)->transform.localRotation, glm::quat(1, 0, 0, 0));
}

} // namespace
