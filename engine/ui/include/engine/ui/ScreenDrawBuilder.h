#pragma once
#include <glm/glm.hpp>

#include "engine/render/ScreenDrawList.h"

namespace engine {

class World;

// The UI of a world as the renderer draws it, for a framebuffer of that many pixels: every
// enabled canvas (by sortOrder, then tree order), each tree parent before children and
// siblings in order, its popups last (as taps meet them first), only what is active, with the
// opacity of every panel above folded into the colours.
ScreenDrawList BuildScreenDrawList(const World& world, glm::ivec2 framebuffer);

} // namespace engine
