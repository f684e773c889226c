/*
 * Places an object on a bone that need not be its parent, by writing the object's local transform.
 * Follow composes the transforms from the bone up to the nearest shared ancestor, brings the
 * result into the frame of the object's own parent, then adds the configured offset. The chains
 * are kept until the bone or the hierarchy changes, and the parent's inverse until a transform in
 * its chain does.
 */
#include "engine/anim/FollowBone.h"

#include "engine/anim/ProceduralRig.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A pose as position, rotation and scale. Characters and their bones are scaled uniformly (or
// not at all), so poses compose without shear and invert exactly.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};

    static Pose Of(const Transform& t) { return {t.localPosition, t.localRotation, t.localScale}; }
    Pose Then(const Pose& child) const {
        return {position + rotation * (scale * child.position), rotation * child.rotation, scale * child.scale};
    }
    // In one dimension, position 2 and scale 2 take 1 to 4; the inverse has position -1 and scale
    // 0.5 and takes 4 back to 1.
    Pose Inverse() const {
        const glm::quat back = glm::inverse(rotation);
        return {-(back * position) / scale, back, 1.0f / scale};
    }
};

// A chain of transforms, the lowest first, as one pose in the frame above the last.
Pose Compose(const std::vector<const Transform*>& chain) {
    if (chain.empty()) return {};
    Pose pose = Pose::Of(*chain.front());
    // The chain runs upwards, so each further transform wraps the pose built so far.
    for (size_t i = 1; i < chain.size(); ++i) pose = Pose::Of(*chain[i]).Then(pose);
    return pose;
}

} // namespace

void FollowBone::Follow() {
    GameObject* target = bone.Get();
    if (!target) return;
    if (chainBone_ != target || chainVersion_ != world().HierarchyVersion()) FindChains(*target);
    // Comes before the bone chain is read, so that whatever it writes to the bones is in this
    // pose.
    if (ProceduralRig* rig = rig_.Get()) rig->Settle();
    if (!ParentInverseHolds()) TakeParentInverse();
    const Pose parentInverse{parentInverse_.position, parentInverse_.rotation, parentInverse_.scale};
    const Pose local = parentInverse.Then(Compose(boneChain_)).Then({position, Offset(), scale});
    Transform& t = transform();
    t.localPosition = local.position;
    // Normalizing keeps rounding in the chained products from leaving a rotation that is not of
    // unit length.
    t.localRotation = glm::normalize(local.rotation);
    t.localScale = local.scale;
}

// Compares exactly, so even the smallest move of a parent renews the inverse.
bool FollowBone::ParentInverseHolds() const {
    if (!parentInverseTaken_) return false;
    for (size_t i = 0; i < parentChain_.size(); ++i) {
        const Transform& t = *parentChain_[i];
        const Taken& taken = parentTaken_[i];
        if (t.localPosition != taken.position || t.localRotation != taken.rotation || t.localScale != taken.scale) return false;
    }
    return true;
}

void FollowBone::TakeParentInverse() {
    parentTaken_.clear();
    for (const Transform* t : parentChain_) parentTaken_.push_back({t->localPosition, t->localRotation, t->localScale});
    const Pose inverse = Compose(parentChain_).Inverse();
    parentInverse_ = {inverse.position, inverse.rotation, inverse.scale};
    parentInverseTaken_ = true;
}

// Dropping the inverse comes with new chains, since the values it was checked against belong to
// the old ones.
void FollowBone::FindChains(const GameObject& target) {
    parentInverseTaken_ = false;
    chainBone_ = &target;
    chainVersion_ = world().HierarchyVersion();
    boneChain_.clear();
    parentChain_.clear();
    rig_ = {};
    for (const GameObject* up = &target; up && !rig_; up = up->Parent())
        if (ProceduralRig* rig = up->GetComponent<ProceduralRig>()) rig_ = Handle<ProceduralRig>(rig);
    // Transforms from the shared ancestor upwards would cancel out, so both chains stop below it.
    // For a hand under an arm under a body, and an item directly under that body, the bone chain
    // is hand, arm and the parent chain is empty.
    const GameObject* shared = &target;
    for (; shared && !gameObject()->IsDescendantOf(shared); shared = shared->Parent()) boneChain_.push_back(&shared->transform);
    for (const GameObject* p = gameObject()->Parent(); p && p != shared; p = p->Parent()) parentChain_.push_back(&p->transform);
}

// Converts the Euler angles again only when they have changed.
glm::quat FollowBone::Offset() {
    if (rotation != offsetEuler_) {
        offsetEuler_ = rotation;
        offset_ = QuatFromEuler(rotation);
    }
    return offset_;
}

} // namespace engine
