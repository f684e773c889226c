/*
 * Holds the skeleton's fixed tables of bone names and parents, and the arithmetic on poses built
 * on them. FrameOf chains rest offsets and local rotations from the hips outward, while Blend
 * mixes two poses bone by bone without needing the shape.
 */
#include "engine/anim/RigPose.h"

#include <cassert>

namespace engine {
namespace {

// Indexed by the Bone value, as kParents is, so both tables must keep the enum's order.
// ProceduralRig finds its bones by these names.
constexpr std::array<std::string_view, kBoneCount> kNames = {
    "Hips",      "Spine", "Chest",     "Neck",      "Head",  "UpperArmL", "LowerArmL", "HandL", "UpperArmR",
    "LowerArmR", "HandR", "UpperLegL", "LowerLegL", "FootL", "UpperLegR", "LowerLegR", "FootR",
};

// Hips is its own parent, so a walk up the chain has to stop there by itself, as FrameOf does.
constexpr std::array<Bone, kBoneCount> kParents = {
    Bone::Hips,      Bone::Hips,      Bone::Spine, Bone::Chest,     Bone::Neck,      Bone::Chest,
    Bone::UpperArmL, Bone::LowerArmL, Bone::Chest, Bone::UpperArmR, Bone::LowerArmR, Bone::Hips,
    Bone::UpperLegL, Bone::LowerLegL, Bone::Hips,  Bone::UpperLegR, Bone::LowerLegR,
};

Bone Sided(int side, Bone left, Bone right) {
    assert(side == kLeft || side == kRight);
    return side == kLeft ? left : right;
}

} // namespace

std::string_view BoneName(Bone bone) { return kNames[static_cast<size_t>(bone)]; }
Bone BoneParent(Bone bone) { return kParents[static_cast<size_t>(bone)]; }
Bone UpperArm(int side) { return Sided(side, Bone::UpperArmL, Bone::UpperArmR); }
Bone LowerArm(int side) { return Sided(side, Bone::LowerArmL, Bone::LowerArmR); }
Bone Hand(int side) { return Sided(side, Bone::HandL, Bone::HandR); }
Bone UpperLeg(int side) { return Sided(side, Bone::UpperLegL, Bone::UpperLegR); }
Bone LowerLeg(int side) { return Sided(side, Bone::LowerLegL, Bone::LowerLegR); }
Bone Foot(int side) { return Sided(side, Bone::FootL, Bone::FootR); }

// A bone's rest offset runs from its parent's joint, so the upper leg's length is the lower leg's
// offset, and the shin's is the foot's.
float RigShape::LegLength(int side) const { return glm::length(Rest(LowerLeg(side))) + glm::length(Rest(Foot(side))); }

float RigShape::ArmLength(int side) const { return glm::length(Rest(LowerArm(side))) + glm::length(Rest(Hand(side))); }

BoneFrame FrameOf(const RigShape& shape, const RigPose& pose, Bone bone) {
    if (bone == Bone::Hips) return {pose.hips, pose.Rotation(Bone::Hips)};
    // Recurses up to the hips: a left foot passes through LowerLegL and UpperLegL first.
    const BoneFrame parent = FrameOf(shape, pose, BoneParent(bone));
    return {parent.ToSkeleton(shape.Rest(bone)), parent.rotation * pose.Rotation(bone)};
}

RigPose Blend(const RigPose& a, const RigPose& b, float t) {
    RigPose out;
    out.hips = glm::mix(a.hips, b.hips, t);
    for (size_t i = 0; i < out.rotation.size(); ++i) out.rotation[i] = glm::slerp(a.rotation[i], b.rotation[i], t);
    return out;
}

} // namespace engine
