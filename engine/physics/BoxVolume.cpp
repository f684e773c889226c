/*
 * Gets the world box through the cache, passing center and size as the key.
 */
#include "engine/physics/BoxVolume.h"

namespace engine {

Aabb BoxVolume::WorldBounds() const {
    return cache_.Get(transform(), {center, size}, [&] { return WorldBox(transform(), center, size); });
}

} // namespace engine
