#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SingleSerializedSO.h"
#include "game/wardrobe/ClothType.h"

// One boyfriend outfit of the catalogue.
struct ManCloth {
    std::string name;
    std::shared_ptr<engine::Sprite> Sprite;
};

namespace Common {

// The wardrobe catalogue: every clothing picture, the board template per kind, the suits, and
// the boyfriend's outfits. Read-only once loaded.
class ResLib : public SingleSerializedSO<ResLib> {
public:
    static constexpr std::string_view kAssetKind = "ResLib";
    // The boyfriend's outfit while none is chosen; every catalogue holds it.
    static constexpr const char* kDefaultManCloth = "cloth1";

    std::map<ClothType, engine::Handle<engine::GameObject>> boardDic;
    std::vector<std::shared_ptr<engine::Sprite>> clothSpriteList;
    std::vector<std::string> suitSpriteList;
    std::vector<ManCloth> manClothsList;

    // The first picture of that exact name, or null.
    std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& spriteName) const;
    // Every picture whose kind token is exactly `type`, in catalogue order.
    std::vector<std::shared_ptr<engine::Sprite>> GetSpriteListByType(const std::string& type) const;
    // A random picture of the same kind as spriteName that is not a default piece, not spriteName
    // and not in the list; null when none qualifies.
    std::shared_ptr<engine::Sprite> RandomSameTypeSpriteByNameList(const std::string& spriteName,
                                                                   const std::vector<std::string>& alreadySetSpriteNameList) const;
    // The outfit's picture; null for a name the catalogue does not hold.
    std::shared_ptr<engine::Sprite> GetManClothSpriteByName(const std::string& clothName) const;

    bool IsSuit(const std::string& clothName) const;

    static std::shared_ptr<ResLib> FromJson(const nlohmann::json& json, const engine::AssetSource& source);
};

} // namespace Common
