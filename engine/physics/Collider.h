#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/Aabb.h"

namespace engine {

// A solid box bodies cannot fall through: a floor. Only its top stops bodies (from above); it
// never pushes sideways. Move it by its transform; bodies standing on it do not ride along.
class Collider : public Component {
public:
    ENGINE_COMPONENT(Collider)

    glm::vec3 center{0.0f}; // local space
    glm::vec3 size{1.0f};   // local space, world-aligned

    void Reflect(FieldVisitor& v) override {
        v.Field("center", center);
        v.Field("size", size);
    }

    void Awake() override;
    Aabb WorldBounds() const { return WorldBox(transform(), center, size); }
};

} // namespace engine
