#pragma once
#include <glm/glm.hpp>

namespace engine {

class Transform;

// A world-aligned box.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    // Touching faces count as overlapping, so a body resting on a floor is inside a trigger
    // that shares the floor's top.
    bool Overlaps(const Aabb& other) const {
        return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
    }
    bool OverlapsSphere(const glm::vec3& center, float radius) const {
        const glm::vec3 nearest = glm::clamp(center, min, max);
        const glm::vec3 d = center - nearest;
        return glm::dot(d, d) <= radius * radius;
    }
};

// The world box of a local box (center, size) on an object: its center moves with the object's
// pose and its size with the object's scale; rotation does not turn it.
Aabb WorldBox(const Transform& transform, const glm::vec3& center, const glm::vec3& size);

} // namespace engine
