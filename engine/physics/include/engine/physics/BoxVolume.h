#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

    // Worked out again only when the box or a pose on the way up to the world has changed:
    // gates and floors mostly stand still, and physics asks for their boxes every step.
    Aabb WorldBounds() const;

private:
    struct Link {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    bool CacheHolds() const;

    mutable std::vector<Link> chain_; // this object first, then each parent
    mutable std::uint64_t chainVersion_ = UINT64_MAX;
    mutable glm::vec3 cachedCenter_{0.0f};
    mutable glm::vec3 cachedSize_{0.0f};
    mutable Aabb cached_;
};

} // namespace engine
