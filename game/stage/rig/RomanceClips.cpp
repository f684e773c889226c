// The romance: her hands clasped as he proposes, and him on one knee.
#include <algorithm>
#include <cmath>

#include "game/stage/rig/Moves.h"

namespace StageRig {
using namespace engine;

namespace {

// Hands clasped under the chin, head tilted, one foot popped up behind.
void Proposal(PoseBuilder& b, const ClipTime& t) {
    const float sway = Wave(t.phase);
    b.pose.hips += glm::vec3(0.015f * sway, -0.01f, 0.0f);
    b.Turn(Bone::Hips, Euler(0, 0, 3 * sway));
    b.Turn(Bone::Chest, Euler(-6, 0, -2 * sway));
    b.Turn(Bone::Head, Euler(-8, 0, 12 + 3 * sway));
    const FootStep lifted{{kRight * 0.05f, 0.27f, -0.2f}, Euler(50, 0, 0)};
    Stand(b, Flat(b, kLeft, 0.06f, 0.02f, 8), lifted);
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({side * 0.035f, 0.03f, 0.2f}), chest.rotation * Euler(160, 0, side * -70.0f),
                    chest.rotation * glm::vec3(side * 0.5f, -1.0f, -0.2f));
}

// Down on one knee, one hand offered, the other on the heart.
void Kneel(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    const float thigh = glm::length(b.shape.Rest(LowerLeg(kLeft)));
    b.pose.hips = glm::vec3(0.0f, thigh + 0.1f, -0.06f);
    b.Turn(Bone::Spine, Euler(-3, 0, 0));
    b.Turn(Bone::Chest, Euler(-4 - breath, 0, 0));
    b.Turn(Bone::Head, Euler(-14, 0, 4));
    const FootStep front = Flat(b, kRight, 0.11f, thigh * 0.75f, 4);
    const FootStep back = Tiptoe(b, {kLeft * 0.11f, 0.0f, -thigh * 0.9f}, 70, 0);
    b.PlaceFoot(kRight, front.ankle, front.foot, {0.0f, 0.5f, 1.0f});
    b.PlaceFoot(kLeft, back.ankle, back.foot, {0.0f, -0.6f, 1.0f});
    const BoneFrame chest = b.Frame(Bone::Chest);
    b.PlaceHand(kRight, chest.ToSkeleton({kRight * 0.1f, 0.06f + 0.01f * breath, 0.48f}), chest.rotation * Euler(-80, 0, 0),
                chest.rotation * glm::vec3(kRight * 0.5f, -1.0f, 0.0f));
    b.PlaceHand(kLeft, chest.ToSkeleton({kLeft * 0.05f, 0.03f, 0.15f}), chest.rotation * Euler(150, 0, kLeft * 60.0f),
                chest.rotation * glm::vec3(kLeft * 0.6f, -1.0f, 0.0f));
}

} // namespace

void AddRomanceClips() {
    AddClip("proposal", Proposal);
    AddClip("kneel", Kneel);
}

} // namespace StageRig
