// The girls on show: the pose at the end of the runway, the winner's dance, the loser's tears and the rival's fall.
#include <algorithm>
#include <cmath>

#include "game/stage/rig/Moves.h"

namespace StageRig {
using namespace engine;

namespace {

// A turn with a hand on the hip and the front foot pointed, then held with a breath.
void Show(PoseBuilder& b, const ClipTime& t) {
    const float e = Ease(0.0f, 0.5f, t.phase);
    const float breath = std::sin(kTau * t.seconds * 0.5f);
    b.pose.hips += glm::vec3(kLeft * 0.045f * e, -0.015f * e, 0.0f);
    b.Turn(Bone::Hips, Euler(0, 24 * e, 7 * e));
    b.Turn(Bone::Spine, Euler(-2 * e, -6 * e, -4 * e));
    b.Turn(Bone::Chest, Euler(-4 * e - breath, -9 * e, -3 * e));
    b.Turn(Bone::Head, Euler(-5 * e, -12 * e, 9 * e));
    const float a = b.AnkleHeight();
    const FootStep back = Flat(b, kLeft, 0.07f, -0.02f * e, 18 * e);
    const FootStep front = Tiptoe(b, {kLeft * 0.03f, 0.0f, 0.06f + 0.16f * e + 2 * a}, 28 * e, -10 * e);
    Stand(b, back, front);
    const BoneFrame hips = b.Frame(Bone::Hips);
    const glm::vec3 onHip = hips.ToSkeleton({kLeft * 0.17f, 0.03f, -0.02f});
    b.PlaceHand(kLeft, glm::mix(HangingWrist(b, kLeft), onHip, e), hips.rotation * Euler(-20, 0, kLeft * 30 * e),
                hips.rotation * glm::vec3(kLeft * 1.0f, 0.0f, -0.5f));
    b.SwingArm(kRight, 10 + 24 * e, 8 * e, 14 + 16 * e);
}

// Arms up and waving, hips swinging, two bounces a loop, heels popping in turn.
void Dance(PoseBuilder& b, const ClipTime& t) {
    const float w = Wave(t.phase);
    const float bounce = 0.5f - 0.5f * std::cos(2 * kTau * t.phase);
    b.pose.hips += glm::vec3(0.05f * w, -0.02f - 0.05f * bounce, 0.0f);
    b.Turn(Bone::Hips, Euler(0, 10 * w, 8 * w));
    b.Turn(Bone::Spine, Euler(0, -5 * w, -6 * w));
    b.Turn(Bone::Chest, Euler(-5, -6 * w, -4 * w));
    b.Turn(Bone::Head, Euler(-8, 8 * w, -10 * w));
    const float a = b.AnkleHeight();
    const float toe = 0.6f * a + 2 * a;
    FootStep feet[2];
    for (int side : {kLeft, kRight}) {
        const float pop = 22 * std::max(0.0f, -side * w);
        feet[side == kLeft ? 0 : 1] = Tiptoe(b, {side * 0.13f, 0.0f, toe}, pop, side * 10.0f);
    }
    Stand(b, feet[0], feet[1], 0.3f);
    for (int side : {kLeft, kRight}) b.SwingArm(side, 145 + 15 * w * side, 10, 25 + 10 * bounce);
}

// Shoulders down, head hung, hands to the face with a sob in the shoulders.
void Defeat(PoseBuilder& b, const ClipTime& t) {
    const float sob = Wave(t.phase * 4);
    const float sway = Wave(t.phase);
    b.pose.hips += glm::vec3(0.0f, -0.035f, -0.02f);
    b.Turn(Bone::Hips, Euler(4, 0, 0));
    b.Turn(Bone::Spine, Euler(10, 0, 0));
    b.Turn(Bone::Chest, Euler(12 + 1.5f * sob, 0, 0));
    b.Turn(Bone::Neck, Euler(10, 0, 0));
    b.Turn(Bone::Head, Euler(18, 8 * sway, 4 * sway));
    Stand(b, Flat(b, kLeft, 0.07f, 0.0f, -8), Flat(b, kRight, 0.07f, 0.0f, -8), -0.3f);
    const BoneFrame head = b.Frame(Bone::Head);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, head.ToSkeleton({side * 0.07f, -0.02f + 0.01f * sob, 0.19f}), head.rotation * Euler(150, 0, 0),
                    head.rotation * glm::vec3(side * 0.6f, -1.0f, 0.0f));
}

// Arms thrown up and circling, legs kicking.
void Falling(PoseBuilder& b, const ClipTime& t) {
    const float w = Wave(t.phase);
    b.Turn(Bone::Spine, Euler(-8, 0, 0));
    b.Turn(Bone::Chest, Euler(-6, 0, 5 * w));
    b.Turn(Bone::Head, Euler(-20, 10 * w, 0));
    for (int side : {kLeft, kRight}) {
        const float own = Wave(t.phase, side * 0.25f);
        const float other = std::cos(kTau * (t.phase + side * 0.25f));
        b.SwingArm(side, 150 + 20 * own, 10 + 25 * other, 30 + 20 * w);
        b.Turn(UpperLeg(side), Euler(-25 - 20 * own, 0, side * 8.0f));
        b.Turn(LowerLeg(side), Euler(40 + 25 * other, 0, 0));
        b.Turn(Foot(side), Euler(20, 0, 0));
    }
}

} // namespace

void AddShowClips() {
    AddClip("show", Show);
    AddClip("dance", Dance);
    AddClip("defeat", Defeat);
    AddClip("falling", Falling);
}

} // namespace StageRig
