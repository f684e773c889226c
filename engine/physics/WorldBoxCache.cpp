/*
 * Remembers a world box with what it was computed from: the shape, the world's hierarchy version
 * and the local pose of the object and each of its ancestors. Store records these and Holds
 * compares them, so a moved parent makes the box stale too.
 */
#include "engine/physics/WorldBoxCache.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Bit for bit, which is cheaper than float by float and takes any change at all for one.
template <class T>
bool Same(const T& a, const T& b) {
    // Zero and negative zero count as different, which costs only a recomputation.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

bool WorldBoxCache::Holds(const Transform& transform, const Shape& shape) const {
    // The version is compared before the loop follows any stored ancestor pointer.
    if (chain_.empty() || chain_.front().transform != &transform ||
        chainVersion_ != transform.gameObject().world().HierarchyVersion() || !(shape == shape_))
        return false;
    for (const Link& link : chain_) {
        const Transform& t = *link.transform;
        if (!Same(t.localPosition, link.position) || !Same(t.localRotation, link.rotation) || !Same(t.localScale, link.scale))
            return false;
    }
    return true;
}

void WorldBoxCache::Store(const Transform& transform, const Shape& shape, const Aabb& box) {
    chain_.clear();
    for (const Transform* t = &transform; t; t = t->Parent()) chain_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    chainVersion_ = transform.gameObject().world().HierarchyVersion();
    shape_ = shape;
    box_ = box;
}

} // namespace engine
