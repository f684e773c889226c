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

// A surface pattern as a mesh draws it: opaque, or blended over what is behind.
struct HeldSurface {
    Pattern pattern = Pattern::None;
    bool seeThrough = false;
    bool operator==(const HeldSurface&) const = default;
};

// The surfaces of the meshes the world holds, shown or not, plain opaque first: only those, as
// each state the driver compiles for keeps its machine code. A picture on a mesh
// (Pattern::Sprite) is left to the world's own draw, which knows its file.
std::vector<HeldSurface> SurfacesHeld(const World& world);
// A view from the origin along +z under a white sun.
PassView WarmUpView();
// A box of each surface in front of WarmUpView, and a shadow under them.
SceneList WarmUpScene(const std::vector<HeldSurface>& surfaces);

} // namespace engine::gles
