#pragma once
#include <memory>

#include "engine/assets/Material.h"

namespace engine {

// Scene-wide look: the sky material the renderer draws behind everything (the level's own).
struct RenderSettings {
    static std::shared_ptr<SkyMaterial> skybox;
};

} // namespace engine
