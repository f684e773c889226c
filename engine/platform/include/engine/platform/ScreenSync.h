#pragma once
#include <glm/glm.hpp>

namespace engine {

// Makes the drawable's size in pixels the screen's: engine::Screen and every Canvas in the
// current world, so layout, cameras and the tap hit test all see the same screen.
void ApplyScreenSize(glm::ivec2 pixels);

} // namespace engine
