#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/WorldBoxCache.h"

namespace engine {

// What floors and triggers share: a world-aligned box given in the object's local space.
class BoxVolume : public Component {
public:
    glm::vec3 center{0.0f}; // local space
    glm::vec3 size{1.0f};   // local space, world-aligned

    void Reflect(FieldVisitor& v) override {
        v.Field("center", center);
        v.Field("size", size);
    }

    // Worked out again only when the box or a pose on the way up to the world has changed.
    Aabb WorldBounds() const;

private:
    mutable WorldBoxCache cache_;
};

} // namespace engine
