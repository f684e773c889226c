#include "engine/anim/PoseBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-5f;

glm::vec3 Perpendicular(const glm::vec3& v, const glm::vec3& axis) { return v - axis * glm::dot(v, axis); }

// A limb bone turned so its length (local -y) runs along `along` and its bending side (local +z,
// toward which the next bone folds) faces `bendward` as far as it can.
glm::quat Aim(const glm::vec3& along, const glm::vec3& bendward) {
    const glm::vec3 y = -along;
    glm::vec3 z = Perpendicular(bendward, along);
    if (glm::length(z) < kEpsilon) z = Perpendicular(glm::vec3(0, 0, 1), along);
    if (glm::length(z) < kEpsilon) z = Perpendicular(glm::vec3(0, 1, 0), along);
    z = glm::normalize(z);
    return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
}

} // namespace

glm::quat Euler(float x, float y, float z) { return QuatFromEuler({x, y, z}); }

LimbRotations SolveLimb(const glm::vec3& target, float upperLength, float lowerLength, const glm::vec3& pole) {
    const float length = glm::length(target);
    const glm::vec3 along = length > kEpsilon ? target / length : glm::vec3(0, -1, 0);
    const float reach = std::clamp(length, std::abs(upperLength - lowerLength) + 1e-4f, (upperLength + lowerLength) * 0.9999f);
    // Law of cosines: the angle at the root between the target line and the upper bone, and the
    // fold at the middle joint (0 when the limb is straight).
    const float cosRoot = (upperLength * upperLength + reach * reach - lowerLength * lowerLength) / (2 * upperLength * reach);
    const float cosMiddle = (upperLength * upperLength + lowerLength * lowerLength - reach * reach) / (2 * upperLength * lowerLength);
    const float rootAngle = std::acos(std::clamp(cosRoot, -1.0f, 1.0f));
    const float fold = glm::pi<float>() - std::acos(std::clamp(cosMiddle, -1.0f, 1.0f));

    glm::vec3 bulge = Perpendicular(pole, along);
    if (glm::length(bulge) < kEpsilon) bulge = Perpendicular(glm::vec3(0, 0, 1), along);
    bulge = glm::normalize(bulge);
    const glm::vec3 upperAlong = along * std::cos(rootAngle) + bulge * std::sin(rootAngle);
    // The lower bone folds away from the bulge, back toward the target line, on whichever side
    // of its hinge keeps the limb facing as it does at rest: a knee bulging forward folds the
    // shin back, where folding it forward would turn the whole leg half round on its own axis
    // (the knee cap behind, the skin wrung at the hip).
    if (glm::dot(bulge, glm::vec3(0, 0, 1)) > 0) return {Aim(upperAlong, bulge), glm::angleAxis(fold, glm::vec3(1, 0, 0))};
    return {Aim(upperAlong, -bulge), glm::angleAxis(-fold, glm::vec3(1, 0, 0))};
}

glm::vec3 PoseBuilder::RestAnkle(int side) const {
    return shape.Rest(Bone::Hips) + shape.Rest(UpperLeg(side)) + shape.Rest(LowerLeg(side)) + shape.Rest(Foot(side));
}

void PoseBuilder::PlaceFoot(int side, const glm::vec3& ankle, const glm::quat& foot, const glm::vec3& kneeward) {
    PlaceLimb(Bone::Hips, UpperLeg(side), LowerLeg(side), Foot(side), ankle, foot, kneeward);
}

void PoseBuilder::PlaceHand(int side, const glm::vec3& wrist, const glm::quat& hand, const glm::vec3& elbowward) {
    PlaceLimb(Bone::Chest, UpperArm(side), LowerArm(side), Hand(side), wrist, hand, elbowward);
}

// Two-bone reach from the base bone's frame: upper and lower bend toward `bendToward` so the end
// bone's root lands on `target`, and the end bone takes the world rotation `endRotation`.
void PoseBuilder::PlaceLimb(Bone base, Bone upper, Bone lower, Bone end, const glm::vec3& target, const glm::quat& endRotation,
                            const glm::vec3& bendToward) {
    assert(BoneParent(upper) == base);
    const BoneFrame frame = Frame(base);
    const glm::quat toBase = glm::inverse(frame.rotation);
    const glm::vec3 root = frame.ToSkeleton(shape.Rest(upper));
    const LimbRotations limb = SolveLimb(toBase * (target - root), glm::length(shape.Rest(lower)), glm::length(shape.Rest(end)),
                                         toBase * bendToward);
    Turn(upper, limb.upper);
    Turn(lower, limb.lower);
    Turn(end, glm::inverse(frame.rotation * limb.upper * limb.lower) * endRotation);
}

void PoseBuilder::SwingArm(int side, float outward, float forward, float elbow) {
    const float o = glm::radians(outward);
    const float f = glm::radians(forward);
    const glm::vec3 along = glm::normalize(glm::vec3(side * std::sin(o) * std::cos(f), -std::cos(o) * std::cos(f), std::sin(f)));
    // Elbows fold the forearm forward, and upward once the arm itself points forward.
    const glm::vec3 bendward = glm::vec3(0, 0, 1) + glm::vec3(0, 2, 0) * std::max(0.0f, along.z);
    Turn(UpperArm(side), Aim(along, bendward));
    Turn(LowerArm(side), glm::angleAxis(-glm::radians(elbow), glm::vec3(1, 0, 0)));
    Turn(Hand(side), glm::quat(1, 0, 0, 0));
}

void PoseBuilder::ReachDown(int side, const glm::vec3& ankle) {
    const glm::vec3 root = Root(UpperLeg(side));
    const float length = shape.LegLength(side) * 0.999f;
    const float across = std::hypot(ankle.x - root.x, ankle.z - root.z);
    const float highest = ankle.y + std::sqrt(std::max(length * length - across * across, 0.0f));
    pose.hips.y -= std::max(0.0f, root.y - highest);
}

} // namespace engine
