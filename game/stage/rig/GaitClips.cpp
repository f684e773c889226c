// Standing, walking and running.
#include <algorithm>
#include <cmath>

#include "game/stage/rig/Moves.h"

namespace StageRig {
using namespace engine;

namespace {

// Weight on the right leg, the left knee easy, a slow breath.
void Idle(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    b.pose.hips += glm::vec3(kRight * (0.02f - 0.005f * breath), -0.012f, 0.0f);
    b.Turn(Bone::Hips, Euler(0, 4, kRight * (3.0f - 0.8f * breath)));
    b.Turn(Bone::Spine, Euler(-1, -2, 1.5f));
    b.Turn(Bone::Chest, Euler(-2.0f * breath, -2, 1.5f));
    b.Turn(Bone::Neck, Euler(2, 0, 0));
    b.Turn(Bone::Head, Euler(-2, 4 * Wave(t.phase * 0.5f), 5));
    Stand(b, Flat(b, kLeft, kLeft * b.RestAnkle(kLeft).x + 0.01f, 0.05f, 10),
          Flat(b, kRight, kRight * b.RestAnkle(kRight).x, -0.01f, 8));
    for (int side : {kLeft, kRight}) b.SwingArm(side, 9 + breath, 4, 14 + 2 * breath);
}

// A catwalk: feet on one line, the weight rolling from foot to foot, hips swaying out over the
// standing leg and shoulders back.
void Walk(PoseBuilder& b, const ClipTime& t) {
    const float c = std::cos(kTau * t.phase);
    const float s = Wave(t.phase);
    // The left heel lands at phase 0: her weight rolls onto the left leg, that hip up and out,
    // the left hip leading and the shoulders turning and tilting against it.
    const float l = static_cast<float>(kLeft);
    // Lowest as a heel lands and both feet are down, highest over the standing foot. Soft knees:
    // the hips ride a little low, so the stride's reach takes less bounce out of them.
    const float rise = -std::cos(2 * kTau * t.phase);
    b.pose.hips += glm::vec3(l * 0.028f * s, -0.03f + 0.008f * rise, 0.0f);
    b.Turn(Bone::Hips, Euler(2, -l * 8 * c, l * 5 * s));
    b.Turn(Bone::Spine, Euler(-2 - 0.8f * rise, l * 4 * c, -l * 3.5f * s));
    b.Turn(Bone::Chest, Euler(-4, l * 7 * c, -l * 2.5f * s));
    LookAhead(b, -3, 2);
    Stride(b, t, {.duty = 0.52f, .frontShare = 0.4f, .lift = 0.06f, .toeOff = 35, .heelStrike = -12, .track = 0.02f, .toeOut = 6});
    // The arms hang from the shoulders and follow the step a moment late, the elbow easing as
    // the arm swings back.
    const float swing = std::cos(kTau * (t.phase - 0.06f));
    b.SwingArm(kLeft, 8 + 2 * s, -20 * swing, 16 - 5 * swing);
    b.SwingArm(kRight, 8 - 2 * s, 20 * swing, 16 + 5 * swing);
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

} // namespace

void AddGaitClips() {
    AddClip("idle", Idle);
    AddClip("walk", Walk);
    AddClip("run", Run);
}

} // namespace StageRig
