#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"

namespace So {

// One level: its theme, the correct piece of each board in runway order, and the stage's look.
struct Level {
    static constexpr std::string_view kAssetKind = "Level";

    std::string name;
    std::string theme;
    std::shared_ptr<engine::Sprite> themeImg;
    std::vector<std::string> dressUpArray = std::vector<std::string>(4);
    engine::AssetRef<engine::Material> landMaterial;
    engine::AssetRef<engine::SkyMaterial> skybox;
    std::vector<std::string> itemNames;

    static std::shared_ptr<Level> FromJson(const nlohmann::json& json, const engine::AssetSource& source);
};

} // namespace So
