#include "engine/anim/FollowBone.h"

#include <algorithm>
#include <array>

#include "engine/core/Transform.h"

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
    Pose Inverse() const {
        const glm::quat back = glm::inverse(rotation);
        return {-(back * position) / scale, back, 1.0f / scale};
    }
};

// The bone and the part's parent, each in the frame of the nearest object above both (their
// character): only the transforms below it count, which spares a walk up to the world for every
// part each frame.
void Relative(const GameObject& part, const GameObject& bone, Pose& boneInShared, Pose& parentInShared) {
    constexpr size_t kMaxDepth = 16;
    std::array<const GameObject*, kMaxDepth> above{};
    size_t depth = 0;
    for (const GameObject* p = part.Parent(); p && depth < kMaxDepth; p = p->Parent()) above[depth++] = p;
    auto isAbove = [&](const GameObject* o) { return std::find(above.begin(), above.begin() + depth, o) != above.begin() + depth; };
    const GameObject* shared = &bone;
    for (; shared && !isAbove(shared); shared = shared->Parent()) boneInShared = Pose::Of(shared->transform).Then(boneInShared);
    for (const GameObject* p = part.Parent(); p && p != shared; p = p->Parent())
        parentInShared = Pose::Of(p->transform).Then(parentInShared);
}

} // namespace

void FollowBone::Follow() {
    GameObject* target = bone.Get();
    if (!target) return;
    Pose boneInShared, parentInShared;
    Relative(*gameObject(), *target, boneInShared, parentInShared);
    const Pose local = parentInShared.Inverse().Then(boneInShared).Then({position, Offset(), scale});
    Transform& t = transform();
    t.localPosition = local.position;
    t.localRotation = glm::normalize(local.rotation);
    t.localScale = local.scale;
}

glm::quat FollowBone::Offset() {
    if (rotation != offsetEuler_) {
        offsetEuler_ = rotation;
        offset_ = QuatFromEuler(rotation);
    }
    return offset_;
}

} // namespace engine
