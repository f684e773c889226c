/*
 * Builds a level from its JSON, resolving the image, material and sky names to assets while
 * loading, so a bad material name fails here and not when the stage is dressed.
 */
#include "game/foundation/Level.h"

#include "engine/assets/JsonRead.h"

namespace So {

std::shared_ptr<Level> Level::FromJson(const nlohmann::json& json, const engine::AssetSource& source) {
    namespace jr = engine::json_read;
    auto level = std::make_shared<Level>();
    level->name = source.name;
    level->theme = jr::String(json, source, "theme");
    const std::string themeImg = jr::String(json, source, "themeImg", false);
    if (!themeImg.empty()) level->themeImg = engine::Sprite::Get(themeImg);
    level->dressUpArray = jr::Strings(json, source, "dressUpArray");
    level->itemNames = jr::Strings(json, source, "itemNames", false);
    // A level that names a missing material is the level's fault: report it against the level.
    auto material = [&]<class T>(const char* key, engine::AssetRef<T>& slot) {
        const std::string asset = jr::String(json, source, key, false);
        // No name leaves the slot as it was constructed.
        if (asset.empty()) return;
        try {
            slot = engine::AssetRef<T>(asset);
        } catch (const engine::ContentError&) {
            // Rethrown with the level's own file and key, which point to the entry to correct.
            throw engine::ContentError(source.file, key,
                                       "names \"" + asset + "\", which is not a " + std::string(T::kAssetKind) + " in the content");
        }
    };
    material("landMaterial", level->landMaterial);
    material("skybox", level->skybox);
    return level;
}

} // namespace So
