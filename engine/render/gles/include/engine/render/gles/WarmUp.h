#pragma once
#include <optional>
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

// A capture draws into a multisampled target, for which the driver compiles every program once
// more. Spread over the frames before it, the capture's own view meets the compiler a piece a
// frame: the meshes of one surface pattern, then each character alone, then the characters with
// their outlines. Past the last piece, nothing: the whole view (sky, shadows, particles) is next.
struct CapturePiece {
    SceneList scene;
    bool outlines = false;
};
std::optional<CapturePiece> CapturePieceAt(const SceneList& view, size_t step);

} // namespace engine::gles
