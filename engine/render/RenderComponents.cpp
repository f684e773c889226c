/*
 * Makes the render module's component types known to ComponentRegistry, in one call that takes
 * them in a fixed order.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedGarment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StageLight.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Nothing here runs by itself at start-up, so call this before looking up any of these types.
void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<SkinnedMeshRenderer>();
    ComponentRegistry::Register<SkinnedGarment>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<BlobShadow>();
    ComponentRegistry::Register<StageLight>();
}

} // namespace engine
