#include "engine/physics/BoxVolume.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

bool BoxVolume::CacheHolds() const {
    if (chainVersion_ != world().HierarchyVersion() || center != cachedCenter_ || size != cachedSize_) return false;
    for (const Link& link : chain_) {
        const Transform& t = *link.transform;
        if (t.localPosition != link.position || t.localRotation != link.rotation || t.localScale != link.scale) return false;
    }
    return true;
}

Aabb BoxVolume::WorldBounds() const {
    if (CacheHolds()) return cached_;
    chain_.clear();
    for (const Transform* t = &transform(); t; t = t->Parent())
        chain_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    chainVersion_ = world().HierarchyVersion();
    cachedCenter_ = center;
    cachedSize_ = size;
    cached_ = WorldBox(transform(), center, size);
    return cached_;
}

} // namespace engine
