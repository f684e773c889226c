#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units (y up, origin bottom-left).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a tap on a shared edge still finds the topmost control.
    bool Contains(glm::vec2 point) const { return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y; }
};

} // namespace engine
