#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/RigPose.h"

namespace engine {

// Rotations of a two-bone limb, in the frame of the limb's parent.
struct LimbRotations {
    glm::quat upper{1, 0, 0, 0};
    glm::quat lower{1, 0, 0, 0};
};

// Puts the end of a limb that hangs along -y at rest at `target` (from the limb's root, in the
// parent's frame), the middle joint bulging toward `pole`. Out of reach, the limb points straight
// at the target.
LimbRotations SolveLimb(const glm::vec3& target, float upperLength, float lowerLength, const glm::vec3& pole);

// Euler degrees as Transform reads them (z, then x, then y).
glm::quat Euler(float x, float y, float z);

// Writes a pose for one shape: bone turns forward, and hands and feet placed by reaching, all in
// skeleton space. Clips set the hips and spine first, then place the limbs on that torso.
class PoseBuilder {
public:
    PoseBuilder(const RigShape& rigShape, const RigPose& start) : shape(rigShape), pose(start) {}
    explicit PoseBuilder(const RigShape& rigShape) : shape(rigShape) { pose.hips = rigShape.Rest(Bone::Hips); }

    const RigShape& shape;
    RigPose pose;

    void Turn(Bone bone, const glm::quat& local) { pose.Rotation(bone) = local; }
    BoneFrame Frame(Bone bone) const { return FrameOf(shape, pose, bone); }

    glm::vec3 RestAnkle(int side) const;
    float AnkleHeight() const { return RestAnkle(kLeft).y; }

    // The ankle at a point, the foot turned to `foot` (skeleton space), the knee toward kneeward.
    void PlaceFoot(int side, const glm::vec3& ankle, const glm::quat& foot, const glm::vec3& kneeward);
    // The wrist at a point, the hand turned to `hand` (skeleton space), the elbow toward elbowward.
    void PlaceHand(int side, const glm::vec3& wrist, const glm::quat& hand, const glm::vec3& elbowward);
    // An arm by angles on the chest: raised out from the side, swung forward, bent at the elbow.
    void SwingArm(int side, float outward, float forward, float elbow);
    // Lowers the hips until that leg can reach the point, so a standing knee never locks past
    // straight and the foot stays where it was put.
    void ReachDown(int side, const glm::vec3& ankle);

private:
    void PlaceLimb(Bone base, Bone upper, Bone lower, Bone end, const glm::vec3& target, const glm::quat& endRotation,
                   const glm::vec3& bendToward);
    glm::vec3 Root(Bone limb) const { return Frame(BoneParent(limb)).ToSkeleton(shape.Rest(limb)); }
};

} // namespace engine
