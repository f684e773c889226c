#pragma once
#include <array>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The bones a procedural rig poses, each listed after its parent. Bones are named objects under
// the rig's skeleton root; at rest every bone has no rotation and the limbs hang along -y, so a
// pose is one local rotation per bone plus where the hips stand.
enum class Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
};
constexpr int kBoneCount = 17;

// Character sides as signs along x: a character faces +z with x to her right (as a camera
// looking along +z sees x to the right).
constexpr int kLeft = -1;
constexpr int kRight = 1;

std::string_view BoneName(Bone bone);
// The hips are the root and name themselves.
Bone BoneParent(Bone bone);
Bone UpperArm(int side);
Bone LowerArm(int side);
Bone Hand(int side);
Bone UpperLeg(int side);
Bone LowerLeg(int side);
Bone Foot(int side);

// Where each bone sits on its parent at rest; the hips' entry is in skeleton space, where the
// ground is y = 0 and the character faces +z.
struct RigShape {
    std::array<glm::vec3, kBoneCount> rest{};

    const glm::vec3& Rest(Bone bone) const { return rest[static_cast<size_t>(bone)]; }
    float LegLength(int side) const;
    float ArmLength(int side) const;
};

struct RigPose {
    glm::vec3 hips{0.0f}; // skeleton space
    std::array<glm::quat, kBoneCount> rotation;

    RigPose() { rotation.fill(glm::quat(1, 0, 0, 0)); }
    glm::quat& Rotation(Bone bone) { return rotation[static_cast<size_t>(bone)]; }
    const glm::quat& Rotation(Bone bone) const { return rotation[static_cast<size_t>(bone)]; }
};

// A bone's pose in skeleton space.
struct BoneFrame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};

    glm::vec3 ToSkeleton(const glm::vec3& local) const { return position + rotation * local; }
};

BoneFrame FrameOf(const RigShape& shape, const RigPose& pose, Bone bone);
// Bone by bone, from a (t = 0) to b (t = 1).
RigPose Blend(const RigPose& a, const RigPose& b, float t);

} // namespace engine
