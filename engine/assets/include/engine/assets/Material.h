#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"

namespace engine {

// Surface look: a colour, a glow, and an optional procedural pattern drawn over the colour.
struct Material {
    static constexpr std::string_view kAssetKind = "Material";
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    std::string texture; // "" or a pattern name: planks, tiles, checker, stripes, sand, ...

    static std::shared_ptr<Material> FromJson(const nlohmann::json& json, const AssetSource& source);
};

// A vertical gradient sky with a sun.
struct SkyMaterial {
    static constexpr std::string_view kAssetKind = "SkyMaterial";
    std::string name;
    glm::vec3 top{0.4f, 0.6f, 0.9f};
    glm::vec3 horizon{0.8f, 0.9f, 1.0f};
    glm::vec3 bottom{0.5f, 0.5f, 0.5f};
    glm::vec3 sunDirection{0.3f, 0.8f, 0.5f}; // from the stage toward the sun
    glm::vec3 sunColor{1.0f};

    static std::shared_ptr<SkyMaterial> FromJson(const nlohmann::json& json, const AssetSource& source);
};

} // namespace engine
