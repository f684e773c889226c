#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/WorldBoxCache.h"

namespace engine {

// A moving body: a box (size) or a sphere (radius) around center, in local space. Each fixed
// step a dynamic body gains gravity (when useGravity) and moves by its velocity; falling onto
// the top of a Collider it stops there and stays grounded until the collider leaves from under
// it. A kinematic body is moved only by code and still enters triggers.
class PhysicsBody : public Component {
public:
    ENGINE_COMPONENT(PhysicsBody)

    std::string shape = "box"; // "box" or "sphere"
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    bool useGravity = true;
    bool isKinematic = false;
    glm::vec3 velocity{0.0f}; // world units per second

    void Reflect(FieldVisitor& v) override {
        v.Field("shape", shape);
        v.Field("center", center);
        v.Field("size", size);
        v.Field("radius", radius);
        v.Field("useGravity", useGravity);
        v.Field("isKinematic", isKinematic);
        v.Field("velocity", velocity);
    }

    void Awake() override;

    // Lengths first: asked for every body and trigger every step.
    bool IsSphere() const { return std::string_view(shape) == "sphere"; }
    // The box, or the box around the sphere, in world space; kept while nothing it comes from moves.
    Aabb WorldBounds() const;
    // Resting on a collider after the last fixed step.
    bool IsGrounded() const { return grounded_; }

private:
    friend struct Physics;
    bool grounded_ = false;
    mutable WorldBoxCache cache_;
};

} // namespace engine
