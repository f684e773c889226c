#pragma once

namespace engine {

// Makes the render component types (MeshRenderer, Camera, BlobShadow, StageLight and the rest)
// known to scene files and cloning.
void RegisterRenderComponents();

} // namespace engine
