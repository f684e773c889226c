#include "engine/anim/RigClips.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Gait.h"

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

float Wave(float phase, float offset = 0.0f) { return std::sin(kTau * (phase + offset)); }

float Ease(float from, float to, float t) {
    const float u = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

glm::vec3 Kneeward(int side, float out) { return {side * out, 0.0f, 1.0f}; }

// Swinging feet count too: a foot about to land must reach the ground without the hips
// dropping at the moment it does.
void Stand(PoseBuilder& b, const FootStep& left, const FootStep& right, float kneeOut = 0.12f) {
    b.ReachDown(kLeft, left.ankle);
    b.ReachDown(kRight, right.ankle);
    b.PlaceFoot(kLeft, left.ankle, left.foot, Kneeward(kLeft, kneeOut));
    b.PlaceFoot(kRight, right.ankle, right.foot, Kneeward(kRight, kneeOut));
}

// A flat foot `out` from the centre line, toes turned out by yaw degrees.
FootStep Flat(const PoseBuilder& b, int side, float out, float z, float yaw) {
    return {{side * out, b.AnkleHeight(), z}, Euler(0, side * yaw, 0)};
}

// Where a relaxed arm's wrist hangs, for hands that travel from there to a pose.
glm::vec3 HangingWrist(const PoseBuilder& b, int side) {
    const glm::vec3 shoulder = b.shape.Rest(UpperArm(side));
    return b.Frame(Bone::Chest).ToSkeleton(shoulder + glm::vec3(side * 0.06f, -b.shape.ArmLength(side) * 0.96f, 0.04f));
}

// Head steady on the torso's sway, as a model keeps her eyes on the camera.
void LookAhead(PoseBuilder& b, float pitch, float roll) {
    const glm::vec3 facing = b.Frame(Bone::Chest).rotation * glm::vec3(0, 0, 1);
    b.Turn(Bone::Head, Euler(pitch, -glm::degrees(std::atan2(facing.x, facing.z)), roll));
}

// Weight on the right leg, the left knee easy, a slow breath.
void Idle(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    b.pose.hips += glm::vec3(kRight * (0.02f - 0.005f * breath), -0.012f, 0.0f);
    b.Turn(Bone::Hips, Euler(0, 4, kRight * (3.0f - 0.8f * breath)));
    b.Turn(Bone::Spine, Euler(-1, -2, 1.5f));
    b.Turn(Bone::Chest, Euler(-2.0f * breath, -2, 1.5f));
    b.Turn(Bone::Neck, Euler(2, 0, 0));
    b.Turn(Bone::Head, Euler(-2, 4 * Wave(t.phase * 0.5f), 5));
    Stand(b, Flat(b, kLeft, kLeft * b.RestAnkle(kLeft).x + 0.01f, 0.05f, 10), Flat(b, kRight, kRight * b.RestAnkle(kRight).x, -0.01f, 8));
    for (int side : {kLeft, kRight}) b.SwingArm(side, 9 + breath, 4, 14 + 2 * breath);
}

void Stride(PoseBuilder& b, const ClipTime& t, const GaitStyle& gait) {
    const FootStep left = Step(b, kLeft, t.phase, t.stride, gait);
    const FootStep right = Step(b, kRight, t.phase + 0.5f, t.stride, gait);
    Stand(b, left, right, 0.05f);
}

// A catwalk: feet on one line, hips rolling over the standing leg, shoulders back.
void Walk(PoseBuilder& b, const ClipTime& t) {
    const float c = std::cos(kTau * t.phase);
    const float s = Wave(t.phase);
    // The left heel lands at phase 0: her weight rolls onto the left leg, that hip up and out,
    // the left hip leading and the shoulders turning against it.
    const float l = static_cast<float>(kLeft);
    // Soft knees: the hips ride a little low, so the stride's reach takes less bounce out of them.
    b.pose.hips += glm::vec3(l * 0.028f * s, -0.03f, 0.0f);
    b.Turn(Bone::Hips, Euler(2, -l * 8 * c, l * 5 * s));
    b.Turn(Bone::Spine, Euler(-2, l * 4 * c, -l * 3 * s));
    b.Turn(Bone::Chest, Euler(-4, l * 6 * c, -l * 2 * s));
    LookAhead(b, -3, 2);
    Stride(b, t, {.duty = 0.52f, .frontShare = 0.4f, .lift = 0.06f, .toeOff = 35, .heelStrike = -12, .track = 0.02f, .toeOut = 6});
    b.SwingArm(kLeft, 8, -22 * c, 18 - 6 * c);
    b.SwingArm(kRight, 8, 22 * c, 18 + 6 * c);
}

// A jog with a moment in the air each step and pumping arms.
void Run(PoseBuilder& b, const ClipTime& t) {
    const float c = std::cos(kTau * t.phase);
    b.pose.hips += glm::vec3(0.0f, 0.03f * std::abs(std::cos(kTau * t.phase)) - 0.05f, 0.0f);
    const float l = static_cast<float>(kLeft);
    b.Turn(Bone::Hips, Euler(6, -l * 10 * c, 0));
    b.Turn(Bone::Spine, Euler(6, l * 6 * c, 0));
    b.Turn(Bone::Chest, Euler(4, l * 8 * c, 0));
    LookAhead(b, -8, 0);
    Stride(b, t, {.duty = 0.36f, .frontShare = 0.35f, .lift = 0.22f, .toeOff = 45, .heelStrike = -5, .track = 0.06f, .toeOut = 3});
    b.SwingArm(kLeft, 12, -40 * c + 10, 85);
    b.SwingArm(kRight, 12, 40 * c + 10, 85);
}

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

// --- the romance scenes' poses: partners face each other about a forearm apart ---------------

// Her arms up around his neck, on her toes, cheek to his shoulder, a slow sway.
void Hug(PoseBuilder& b, const ClipTime& t) {
    const float sway = Wave(t.phase);
    const float a = b.AnkleHeight();
    b.pose.hips += glm::vec3(0.01f * sway, 0.02f, 0.03f);
    b.Turn(Bone::Hips, Euler(-3, 0, 2 * sway));
    b.Turn(Bone::Spine, Euler(4, 0, 0));
    b.Turn(Bone::Chest, Euler(6, 0, -2 * sway));
    b.Turn(Bone::Head, Euler(-14, 28, 12));
    Stand(b, Tiptoe(b, {kLeft * 0.07f, 0.0f, 0.04f + 2 * a}, 24, -6), Tiptoe(b, {kRight * 0.07f, 0.0f, 2 * a}, 24, 6));
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({side * 0.12f, 0.34f + 0.01f * sway, 0.36f}), chest.rotation * Euler(0, 0, side * -110.0f),
                    chest.rotation * glm::vec3(side * 1.0f, -0.3f, 0.0f));
}

// His arms wrapped round her back at the waist, head bowed to hers.
void Embrace(PoseBuilder& b, const ClipTime& t) {
    const float sway = Wave(t.phase);
    b.pose.hips += glm::vec3(-0.01f * sway, -0.015f, -0.02f);
    b.Turn(Bone::Spine, Euler(6, 0, 0));
    b.Turn(Bone::Chest, Euler(10, 0, 2 * sway));
    b.Turn(Bone::Neck, Euler(12, 0, 0));
    b.Turn(Bone::Head, Euler(14, -20, -6));
    Stand(b, Flat(b, kLeft, 0.12f, -0.04f, 10), Flat(b, kRight, 0.12f, 0.05f, 10), 0.2f);
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({-side * 0.05f, -0.2f + side * 0.06f, 0.5f}), chest.rotation * Euler(90, 0, side * 80.0f),
                    chest.rotation * glm::vec3(side * 1.0f, 0.0f, -0.2f));
}

// On tiptoe with one heel kicked up, hands on his chest, face lifted and tilted.
void Kiss(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    const float a = b.AnkleHeight();
    b.pose.hips += glm::vec3(0.0f, 0.03f, 0.04f);
    b.Turn(Bone::Spine, Euler(3, 0, 0));
    b.Turn(Bone::Chest, Euler(5 - breath, 0, 0));
    b.Turn(Bone::Neck, Euler(-10, 0, 0));
    b.Turn(Bone::Head, Euler(-22, 0, 16));
    const FootStep kicked{{kRight * 0.06f, 0.3f, -0.22f}, Euler(55, 0, 0)};
    Stand(b, Tiptoe(b, {kLeft * 0.05f, 0.0f, 0.05f + 2 * a}, 30, -4), kicked);
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({side * 0.09f, 0.12f, 0.33f}), chest.rotation * Euler(-70, 0, side * -20.0f),
                    chest.rotation * glm::vec3(side * 1.0f, -0.6f, 0.0f));
}

// Leaning down to her, one hand at her waist, the other cupping her cheek.
void Lean(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    b.pose.hips += glm::vec3(0.0f, -0.02f, -0.05f);
    b.Turn(Bone::Hips, Euler(6, 0, 0));
    b.Turn(Bone::Spine, Euler(10, 0, 0));
    b.Turn(Bone::Chest, Euler(14 + breath, 0, 0));
    b.Turn(Bone::Neck, Euler(14, 0, 0));
    b.Turn(Bone::Head, Euler(16, 0, -14));
    Stand(b, Flat(b, kLeft, 0.1f, -0.08f, 8), Flat(b, kRight, 0.1f, 0.06f, 8), 0.2f);
    const BoneFrame chest = b.Frame(Bone::Chest);
    b.PlaceHand(kLeft, chest.ToSkeleton({kLeft * 0.1f, -0.3f, 0.42f}), chest.rotation * Euler(90, 0, kLeft * 80.0f),
                chest.rotation * glm::vec3(kLeft * 1.0f, -0.3f, 0.0f));
    b.PlaceHand(kRight, chest.ToSkeleton({kRight * 0.08f, 0.32f, 0.4f}), chest.rotation * Euler(-20, 0, kRight * -90.0f),
                chest.rotation * glm::vec3(kRight * 1.0f, -0.5f, 0.0f));
}

} // namespace

Clip FindClip(std::string_view name) {
    static constexpr std::pair<std::string_view, Clip> kClips[] = {
        {"idle", Idle},     {"walk", Walk},         {"run", Run},     {"show", Show},       {"dance", Dance},
        {"defeat", Defeat}, {"proposal", Proposal}, {"kneel", Kneel}, {"falling", Falling},
        {"hug", Hug},       {"embrace", Embrace},   {"kiss", Kiss},   {"lean", Lean},
    };
    for (const auto& [clipName, clip] : kClips)
        if (clipName == name) return clip;
    return nullptr;
}

} // namespace engine
