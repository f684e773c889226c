#pragma once
#include <glm/glm.hpp>

namespace engine::gles {

// What every 3D pass of one camera needs: where it looks from and the frame's light.
struct PassView {
    glm::mat4 viewProj{1.0f};
    glm::vec3 cameraPosition{0.0f};
    // Pixels one unit covers on the screen, at distance 1 through a perspective camera.
    float pixelsPerUnit = 1.0f;
    bool perspective = true;
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    glm::vec3 sunDirection{0, 1, 0}; // toward the sun, unit length
    glm::vec3 sunColor{1.0f};
    glm::vec3 skyTop{0.5f}, skyHorizon{0.5f}, skyBottom{0.5f};
    glm::vec3 fogColor{0.5f};
    glm::vec2 fog{100.0f, 1000.0f}; // start and end distance
    float time = 0.0f;
};

} // namespace engine::gles
