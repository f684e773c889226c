/*
 * Enters bodies in the index that Physics::Step walks, and gives their cached world bounds; a
 * sphere's bounds are a cube, from whose width the step reads the radius back.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void PhysicsBody::Awake() {
    if (shape != "box" && shape != "sphere")
        Log::Warning(gameObject()->Path() + ": PhysicsBody.shape '" + shape + "' is not box or sphere; taken as a box");
    world().Index<PhysicsBody>().Add(*this);
}

Aabb PhysicsBody::WorldBounds() const {
    const bool sphere = IsSphere();
    // The flag is part of the key because a sphere of radius 0.5 and a box of size 0.5 would
    // otherwise look alike.
    return cache_.Get(transform(), {center, sphere ? glm::vec3(radius) : size, sphere}, [&]() -> Aabb {
        if (!sphere) return WorldBox(transform(), center, size);
        const Aabb box = WorldBox(transform(), center, glm::vec3(2.0f * radius));
        // A sphere stays round: its radius follows the largest scale axis.
        const glm::vec3 half = box.Size() * 0.5f;
        // Radius 0.5 under scale (1, 2, 1) gives half sizes 0.5, 1, 0.5 and so a radius of 1.
        const float r = glm::max(half.x, glm::max(half.y, half.z));
        return {box.Center() - glm::vec3(r), box.Center() + glm::vec3(r)};
    });
}

} // namespace engine
