/*
 * Shapes the stances the clips share. Stride works out two steps half a cycle apart and hands them
 * to Stand, which settles the hips before placing the feet. LookAhead and HangingWrist read the
 * chest's frame, so turn the torso first.
 */
#include "game/stage/rig/Moves.h"

#include <algorithm>

namespace StageRig {
using namespace engine;

namespace {

glm::vec3 Kneeward(int side, float out) { return {side * out, 0.0f, 1.0f}; }

} // namespace

float Ease(float from, float to, float t) {
    // The ends must differ, or this divides by zero. Ease(0, 0.5, 0.125) has u = 0.25 and returns
    // about 0.16.
    const float u = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

void Stand(PoseBuilder& b, const FootStep& left, const FootStep& right, float kneeOut) {
    // Both reaches come first: hips lowered for the second foot would shift a leg already placed.
    b.ReachDown(kLeft, left.ankle);
    b.ReachDown(kRight, right.ankle);
    b.PlaceFoot(kLeft, left.ankle, left.foot, Kneeward(kLeft, kneeOut));
    b.PlaceFoot(kRight, right.ankle, right.foot, Kneeward(kRight, kneeOut));
}

FootStep Flat(const PoseBuilder& b, int side, float out, float z, float yaw) {
    return {{side * out, b.AnkleHeight(), z}, Euler(0, side * yaw, 0)};
}

glm::vec3 HangingWrist(const PoseBuilder& b, int side) {
    const glm::vec3 shoulder = b.shape.Rest(UpperArm(side));
    return b.Frame(Bone::Chest).ToSkeleton(shoulder + glm::vec3(side * 0.06f, -b.shape.ArmLength(side) * 0.96f, 0.04f));
}

void LookAhead(PoseBuilder& b, float pitch, float roll) {
    const glm::vec3 facing = b.Frame(Bone::Chest).rotation * glm::vec3(0, 0, 1);
    b.Turn(Bone::Head, Euler(pitch, -glm::degrees(std::atan2(facing.x, facing.z)), roll));
}

void Stride(PoseBuilder& b, const ClipTime& t, const GaitStyle& gait) {
    const FootStep left = Step(b, kLeft, t.phase, t.stride, gait);
    const FootStep right = Step(b, kRight, t.phase + 0.5f, t.stride, gait);
    Stand(b, left, right, 0.05f);
}

} // namespace StageRig
