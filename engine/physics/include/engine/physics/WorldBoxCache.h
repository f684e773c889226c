#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

class Transform;

// A world box kept until its local box or a pose on the way up to the world changes: gates and
// floors mostly stand still, and a body moves between frames but not between the steps of one,
// while physics asks for every box every step.
class WorldBoxCache {
public:
    // What a box is made of besides the poses.
    struct Shape {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        bool sphere = false;
        bool operator==(const Shape&) const = default;
    };

    template <class Make>
    const Aabb& Get(const Transform& transform, const Shape& shape, Make make) {
        if (!Holds(transform, shape)) Store(transform, shape, make());
        return box_;
    }

private:
    struct Link {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    bool Holds(const Transform& transform, const Shape& shape) const;
    void Store(const Transform& transform, const Shape& shape, const Aabb& box);

    std::vector<Link> chain_; // the object first, then each parent
    std::uint64_t chainVersion_ = UINT64_MAX;
    Shape shape_;
    Aabb box_;
};

} // namespace engine
