#pragma once
#include <glm/glm.hpp>

namespace engine {

// Makes the drawable's size in pixels the screen's: engine::Screen and every Canvas in the
// current world, so layout, cameras and the tap hit test all see the same screen. The safe
// insets (pixels at the bottom and top the device covers) keep the canvases' layout clear of them.
void ApplyScreenSize(glm::ivec2 pixels, glm::vec2 safeBottomTop = glm::vec2(0.0f));

} // namespace engine
