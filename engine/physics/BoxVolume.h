#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/Aabb.h"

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

    Aabb WorldBounds() const { return WorldBox(transform(), center, size); }
};

} // namespace engine
