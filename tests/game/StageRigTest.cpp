// The stage's clips and holding poses on a girl's skeleton.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "game/stage/rig/StageRig.h"
#include "tests/engine/RigTestSupport.h"

using namespace engine;
using namespace engine::rig_test;

namespace {

// The stage's clips are registered before the girl is made, so they are there when her rig is
// built.
class RigMotion : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        RegisterStageRig();
        MakeGirl();
    }
};

// Angle in degrees of the rotation that takes a to b, 0 when they are equal. Normalizing keeps
// rounding from pushing w out of the range an angle can be taken from.
float Turned(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

TEST_F(RigMotion, IdleKeepsTheFeetPlantedWhileTheBodyBreathes) {
    Frames(30);
    const glm::vec3 left = At(Bone::FootL), right = At(Bone::FootR), chest = At(Bone::Chest);
    float feetMoved = 0.0f, chestMoved = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        // Keeps the furthest either foot has been from its start, not the sum of steps, so a slow
        // drift shows as well as a jump.
        feetMoved = std::max({feetMoved, glm::distance(At(Bone::FootL), left), glm::distance(At(Bone::FootR), right)});
        chestMoved = std::max(chestMoved, glm::distance(At(Bone::Chest), chest));
    }
    EXPECT_LT(feetMoved, 1e-3f);
    EXPECT_GT(chestMoved, 3e-3f) << "breathing sways the body";
    EXPECT_NEAR(At(Bone::FootL).y, 0.07f, 0.01f) << "standing on the ground";
}

// The body moves forward at the walking speed, as the character's own script moves it.
TEST_F(RigMotion, WalkStepsAlongWithTheGroundSpeed) {
    Play("walk");
    Frames(30);
    // Whole cycles bring each foot back to the same phase, so its travel can be compared with the
    // body's. A clip of 1 s would give 120 frames.
    const int cycleFrames = static_cast<int>(std::lround(kWalkClip * 60 * 2)); // two cycles
    std::map<Bone, glm::vec3> start{{Bone::FootL, At(Bone::FootL)}, {Bone::FootR, At(Bone::FootR)}};
    std::map<Bone, int> still;
    std::map<Bone, float> highest;
    std::map<Bone, glm::vec3> last = start;
    for (int i = 0; i < cycleFrames; ++i) {
        // The test moves the girl itself, so a planted foot has to slide back under her at the
        // same speed to stand still in the world.
        girl->transform.localPosition.z += kWalkSpeed * kFrame;
        Frames(1);
        for (Bone foot : {Bone::FootL, Bone::FootR}) {
            const glm::vec3 now = At(foot);
            // A foot under 0.15 units a second counts as planted. The distance is taken in world
            // space, where a sliding foot would show.
            if (glm::distance(now, last[foot]) / kFrame < 0.15f) ++still[foot];
            highest[foot] = std::max(highest[foot], now.y);
            last[foot] = now;
        }
    }
    const float travelled = kWalkSpeed * kWalkClip * 2;
    for (Bone foot : {Bone::FootL, Bone::FootR}) {
        SCOPED_TRACE(std::string(BoneName(foot)));
        EXPECT_NEAR(At(foot).z - start[foot].z, travelled, 0.05f) << "each foot keeps up with the body";
        EXPECT_GT(still[foot], cycleFrames / 5) << "a foot on the ground stands still there";
        // 0.07 is the height of the foot at rest, so the swing has to lift it more than 0.05 above
        // that.
        EXPECT_GT(highest[foot], 0.07f + 0.05f) << "and lifts clear when it swings";
    }
}

TEST_F(RigMotion, EachStateHasItsOwnPose) {
    struct Case {
        const char* state;
        std::function<bool()> holds;
        const char* what;
    };
    auto above = [this](Bone a, Bone b) { return At(a).y > At(b).y; };
    // The bone's local +z in world space; a y below -0.3 means it points more than about 17
    // degrees downward.
    auto facing = [this](Bone b) { return Find(b)->transform.Rotation() * glm::vec3(0, 0, 1); };
    const Case cases[] = {
        {"idle", [&] { return above(Bone::Hips, Bone::HandL) && above(Bone::Hips, Bone::HandR); }, "hands hang below the hips"},
        {"walk", [&] { return std::abs(At(Bone::FootL).z - At(Bone::FootR).z) > 0.25f; }, "the feet a step apart"},
        {"show",
         [&] {
             return std::abs(At(Bone::HandL).y - At(Bone::Hips).y) < 0.12f && std::abs(At(Bone::HandL).x - At(Bone::Hips).x) > 0.12f;
         },
         "a hand on the hip"},
        {"dance", [&] { return above(Bone::HandL, Bone::Head) && above(Bone::HandR, Bone::Head); }, "both hands up"},
        {"defeat", [&] { return facing(Bone::Head).y < -0.3f && above(Bone::HandL, Bone::Chest); }, "head hung, hands to the face"},
        {"proposal",
         [&] { return glm::distance(At(Bone::HandL), At(Bone::HandR)) < 0.12f && At(Bone::HandL).z > At(Bone::Chest).z + 0.1f; },
         "hands clasped in front of the chest"},
        {"falling", [&] { return above(Bone::HandL, Bone::Head) && above(Bone::HandR, Bone::Head); }, "arms thrown up"},
        {"hug",
         [&] {
             return above(Bone::HandL, Bone::Chest) && above(Bone::HandR, Bone::Chest) &&
                    At(Bone::HandL).z > At(Bone::Chest).z + 0.15f;
         },
         "arms up round a taller partner's neck"},
        {"embrace",
         [&] {
             return above(Bone::Chest, Bone::HandL) && At(Bone::HandL).z > At(Bone::Chest).z + 0.2f &&
                    At(Bone::HandR).z > At(Bone::Chest).z + 0.2f;
         },
         "arms round a partner's waist"},
        {"kiss", [&] { return At(Bone::FootR).y > At(Bone::FootL).y + 0.15f && At(Bone::HandL).z > At(Bone::Chest).z + 0.15f; },
         "a heel kicked up, hands on his chest"},
        {"lean", [&] { return At(Bone::Head).z > At(Bone::Hips).z + 0.12f && above(Bone::HandR, Bone::Chest); },
         "leaning in, a hand to her cheek"},
    };
    // One copy per case in the same order, so poses[a] belongs to cases[a] in the comparison
    // below.
    std::vector<engine::RigPose> poses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Play(c.state);
        Frames(40); // past the cross-fade; a walk a little into its cycle
        EXPECT_EQ(animator->CurrentState(), c.state);
        EXPECT_TRUE(c.holds()) << c.what;
        poses.push_back(rig->Pose());
    }
    for (size_t a = 0; a < poses.size(); ++a)
        for (size_t b = a + 1; b < poses.size(); ++b) {
            // One clearly different bone is enough for a pair: 11 states give 55 pairs, and each
            // needs some bone over 15 degrees apart.
            float most = 0.0f;
            for (int i = 0; i < kBoneCount; ++i) most = std::max(most, Turned(poses[a].rotation[i], poses[b].rotation[i]));
            EXPECT_GT(most, 15.0f) << cases[a].state << " and " << cases[b].state << " look alike";
        }
}

TEST_F(RigMotion, AChangeOfStateCrossFadesInsteadOfSnapping) {
    Frames(30);
    Play("dance");
    // Taken before the first frame of the change, so the very first step is measured too.
    engine::RigPose last = rig->Pose();
    float biggestStep = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // Compares neighbouring frames, not start and end: a hard cut from hanging to raised arms
        // would be one large step.
        for (int b = 0; b < kBoneCount; ++b) biggestStep = std::max(biggestStep, Turned(last.rotation[b], rig->Pose().rotation[b]));
        last = rig->Pose();
    }
    EXPECT_LT(biggestStep, 25.0f);
    EXPECT_GT(At(Bone::HandR).y, At(Bone::Head).y) << "and gets there";
}

// Two girls told the same: one read every frame, as a drawn skin reads her, the other read only
// now and then, as in a headless run. State changes mid-fade and a layer coming in must not part them.
TEST_F(RigMotion, APoseWorkedOutLateIsTheOneAFrameThatReadItWouldHaveWritten) {
    // MakeGirl points the fixture's rig and animator at the new girl, so the first girl's are kept
    // here.
    ProceduralRig* const drawn = rig;
    Animator* const drawnAnimator = animator;
    MakeGirl();
    ProceduralRig* const unread = rig;
    auto both = [&](const std::function<void(Animator&)>& tell) {
        tell(*drawnAnimator);
        tell(*animator);
    };
    auto expectSame = [&] {
        const RigPose a = drawn->Pose();
        const RigPose& b = unread->Pose();
        // Equality is exact, without a tolerance, so catching up late must give the same floats as
        // settling frame by frame.
        EXPECT_EQ(a.hips, b.hips);
        for (int i = 0; i < kBoneCount; ++i) EXPECT_EQ(a.rotation[i], b.rotation[i]) << BoneName(static_cast<Bone>(i));
    };
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kFrame);
            // Only the drawn girl is settled; the other's pose is first asked for in expectSame,
            // 18 frames in.
            drawn->Settle();
        }
    };
    frames(10);
    both([](Animator& a) { a.SetBool("walk", true); });
    frames(5); // into the fade from idle
    both([](Animator& a) {
        a.SetBool("walk", false);
        a.SetBool("dance", true);
        a.SetLayerWeight(a.GetLayerIndex("mug"), 1.0f);
    });
    frames(3); // a fade from a fade
    expectSame();
    // The second stretch starts from a pose that has just been read and runs on well past the
    // fades.
    frames(40);
    expectSame();
}

TEST_F(RigMotion, TheHoldingLayerBendsTheRightArmByItsWeight) {
    Frames(30);
    const float leftBefore = Fold(Bone::UpperArmL, Bone::LowerArmL, Bone::HandL);
    EXPECT_LT(Fold(Bone::UpperArmR, Bone::LowerArmR, Bone::HandR), 25.0f);

    animator->SetLayerWeight(animator->GetLayerIndex("mug"), 1.0f);
    Frames(30);
    EXPECT_GT(Fold(Bone::UpperArmR, Bone::LowerArmR, Bone::HandR), 50.0f);
    EXPECT_GT(At(Bone::HandR).z, At(Bone::Chest).z + 0.1f) << "the cup is held out in front";
    EXPECT_NEAR(Fold(Bone::UpperArmL, Bone::LowerArmL, Bone::HandL), leftBefore, 3.0f) << "the other arm is left alone";
    // World rotations are compared, so the hand keeps the chest's direction however the arm is
    // bent.
    const glm::quat held = Find(Bone::HandR)->transform.Rotation();
    EXPECT_LT(Turned(held, Find(Bone::Chest)->transform.Rotation()), 1.0f) << "the grip lines up with the chest";

    // Taking the weight back to 0 must return the arm, so the layer may leave nothing behind in
    // the base pose.
    animator->SetLayerWeight(animator->GetLayerIndex("mug"), 0.0f);
    Frames(30);
    EXPECT_LT(Fold(Bone::UpperArmR, Bone::LowerArmR, Bone::HandR), 25.0f);
}

TEST_F(RigMotion, BrokenEntriesAreReportedAndAStateWithoutAClipIdles) {
    // One entry has no equals sign, the other two name a clip and a pose that do not exist. Since
    // show gets no valid clip, the state is reported as well as its entry.
    rig->clips = {"walk", "show=strut"};
    rig->layerHolds = {"mug=juggle"};
    const std::vector<std::string> problems = rig->Problems();
    for (const char* expected : {"clips[0] 'walk'", "clips[1] 'show=strut'", "layerHolds[0] 'mug=juggle'", "state 'show'"}) {
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(expected) != std::string::npos; });
        EXPECT_TRUE(found) << expected;
    }
    Play("show");
    Frames(40);
    // The animator still enters the state; only the rig falls back to idle for it.
    EXPECT_EQ(animator->CurrentState(), "show");
    EXPECT_GT(At(Bone::Hips).y, At(Bone::HandL).y) << "idling, not a hand on the hip";
}

} // namespace
