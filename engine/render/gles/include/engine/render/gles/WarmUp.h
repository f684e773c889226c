#pragma once
#include <vector>

#include "engine/render/Patterns.h"
#include "engine/render/gles/PassView.h"
#include "engine/render/gles/SceneList.h"

namespace engine {
class World;
}

namespace engine::gles {

// A software driver turns a program into machine code only at its first draw in each state
// (blending, depth writes, the target's format and samples), tens of milliseconds a time. The
// renderer draws these behind the loading screen so that no frame of a match waits for it.

// The surface patterns of the meshes the world holds, shown or not, plain first; a picture on a
// mesh (Pattern::Sprite) is left to the world's own draw, which knows its file.
std::vector<Pattern> PatternsHeld(const World& world);
// A view from the origin along +z under a white sun.
PassView WarmUpView();
// A box of each pattern in front of WarmUpView, opaque and see-through, and a shadow under them.
SceneList WarmUpScene(const std::vector<Pattern>& patterns);

} // namespace engine::gles
