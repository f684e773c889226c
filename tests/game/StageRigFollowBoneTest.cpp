/*
 * Checks that a part with a FollowBone keeps its offset from a bone although its parent in the
 * scene is a clothing piece, not the bone. The fixture builds the girl, the piece and the part;
 * Wanted works out the expected matrix from the bone, and ExpectOnBone compares it with the part's
 * own. One test moves the girl each frame, the other hides the piece while the pose changes.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/FollowBone.h"
#include "game/stage/rig/StageRig.h"
#include "tests/engine/RigTestSupport.h"

using namespace engine;
using namespace engine::rig_test;

namespace {

// A clothing piece as the stage builds it: a plain child of the girl whose part rides a bone.
class RigFollowBone : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        RegisterStageRig();
        MakeGirl();
        // The scope keeps the part from awakening before its bone and offsets are set.
        World::AwakeningScope scope(world);
        piece = world.CreateObject("sleeve_top", girl);
        piece->transform.localPosition = {0.3f, 0.1f, 0}; // wherever the piece itself sits
        GameObject* part = world.CreateObject("Sleeve", piece);
        follow = part->AddComponent<FollowBone>();
        follow->bone = Handle<GameObject>(Find(Bone::LowerArmR));
        follow->position = {0, -0.1f, 0.02f};
        follow->rotation = {0, 0, 90};
        follow->scale = {0.08f, 0.2f, 0.08f};
    }

    glm::mat4 Wanted() const {
        glm::mat4 offset = glm::translate(glm::mat4(1.0f), follow->position) * glm::mat4_cast(QuatFromEuler(follow->rotation));
        return Find(Bone::LowerArmR)->transform.LocalToWorld() * glm::scale(offset, follow->scale);
    }

    void ExpectOnBone() const {
        const glm::mat4 actual = follow->transform().LocalToWorld();
        const glm::mat4 wanted = Wanted();
        // The bottom row is skipped: it is 0 0 0 1 in any affine matrix.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(actual[c][r], wanted[c][r], 1e-4f) << "column " << c << " row " << r;
    }

    GameObject* piece = nullptr;
    FollowBone* follow = nullptr;
};

TEST_F(RigFollowBone, APartStaysOnItsBoneAsTheRigMovesAndTheGirlTurns) {
    Play("dance");
    for (int i = 0; i < 40; ++i) {
        girl->transform.localRotation = QuatFromEuler({0, 4.5f * i, 0});
        girl->transform.localPosition.z -= 0.04f;
        Frames(1);
        ExpectOnBone();
        if (HasFailure()) return;
    }
}

TEST_F(RigFollowBone, AHiddenPieceIsOnTheBoneTheMomentItIsShown) {
    Frames(2);
    piece->SetActive(false);
    Play("falling");
    Frames(30);
    piece->SetActive(true);
    // No frame runs between showing and checking, so the part may not wait for the next update.
    ExpectOnBone();
}

} // namespace
