/*
 * Places a local box in the world, taking the scale from the lengths of the matrix's first three
 * columns, which rotation leaves unchanged.
 */
#include "engine/physics/Aabb.h"

#include "engine/core/Transform.h"

namespace engine {

Aabb WorldBox(const Transform& transform, const glm::vec3& center, const glm::vec3& size) {
    const glm::mat4 m = transform.LocalToWorld();
    const glm::vec3 worldCenter = glm::vec3(m * glm::vec4(center, 1.0f));
    const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    // The absolute value keeps min at or below max for a negative size.
    const glm::vec3 half = glm::abs(size) * scale * 0.5f;
    return {worldCenter - half, worldCenter + half};
}

} // namespace engine
