/*
 * Answers lookups over the wardrobe catalogue and builds that catalogue from JSON. FromJson fills
 * the board map and the three lists and throws ContentError at a malformed entry, so a caller
 * never receives a half-filled catalogue. The lookups are linear scans over those lists. The ones
 * by kind compare the KindTokenOf of each sprite name, so they depend on the underscore naming of
 * clothes.
 */
#include "game/wardrobe/ResLib.h"

#include <algorithm>

#include "engine/assets/JsonRead.h"
#include "engine/core/Random.h"
#include "engine/scene/Prefabs.h"

namespace Common {

std::shared_ptr<engine::Sprite> ResLib::GetSpriteByName(const std::string& spriteName) const {
    for (auto& sprite : clothSpriteList)
        if (sprite->name == spriteName) return sprite;
    return nullptr;
}

// The type is compared with the token as the name spells it: for "x_hair_1" pass "hair", the form
// KindToken gives, not "Hair". An empty type matches names that have no second token.
std::vector<std::shared_ptr<engine::Sprite>> ResLib::GetSpriteListByType(const std::string& type) const {
    std::vector<std::shared_ptr<engine::Sprite>> result;
    for (auto& sprite : clothSpriteList)
        if (KindTokenOf(sprite->name) == type) result.push_back(sprite);
    return result;
}

std::shared_ptr<engine::Sprite>
ResLib::RandomSameTypeSpriteByNameList(const std::string& spriteName, const std::vector<std::string>& alreadySetSpriteNameList) const {
    const std::string kind = KindTokenOf(spriteName);
    // Each candidate gets a fresh random key, so sorting by key shuffles them and the loop below
    // returns the first one still free. With pieces A, B and C keyed 7, 2 and 5 the order is B, C,
    // A; if B is taken, C is returned.
    std::vector<std::pair<engine::Guid, std::shared_ptr<engine::Sprite>>> candidates;
    for (auto& sprite : clothSpriteList)
        if (KindTokenOf(sprite->name) == kind && sprite->name.find("default") == std::string::npos)
            candidates.emplace_back(engine::Random::NewGuid(), sprite);
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, sprite] : candidates) {
        const bool taken = std::find(alreadySetSpriteNameList.begin(), alreadySetSpriteNameList.end(), sprite->name) !=
                           alreadySetSpriteNameList.end();
        if (!taken && sprite->name != spriteName) return sprite;
    }
    return nullptr;
}

// When two outfits share a name, the earlier one in the catalogue wins.
std::shared_ptr<engine::Sprite> ResLib::GetManClothSpriteByName(const std::string& clothName) const {
    for (auto& cloth : manClothsList)
        if (cloth.name == clothName) return cloth.Sprite;
    return nullptr;
}

bool ResLib::IsSuit(const std::string& clothName) const {
    return std::find(suitSpriteList.begin(), suitSpriteList.end(), clothName) != suitSpriteList.end();
}

std::shared_ptr<ResLib> ResLib::FromJson(const nlohmann::json& json, const engine::AssetSource& source) {
    using engine::ContentError;
    auto lib = std::make_shared<ResLib>();
    if (json.contains("boardDic")) {
        const auto& boards = json.at("boardDic");
        if (!boards.is_object()) throw ContentError(source.file, "boardDic", "expected an object of kind to board");
        for (auto& [kind, prefab] : boards.items()) {
            // Keys must be spelled like the enumerator: "Hair" is accepted, "hair" is refused.
            auto type = ParseClothType(kind);
            if (!type)
                throw ContentError(source.file, "boardDic." + kind, "is not a clothing kind (Hair, Top, Pants, Shoes, Hat, Handheld)");
            if (!prefab.is_string()) throw ContentError(source.file, "boardDic." + kind, "expected a prefab name");
            lib->boardDic[*type] = engine::Handle<engine::GameObject>(engine::Prefabs::Get(prefab.get<std::string>()));
        }
    }
    for (auto& name : engine::json_read::Strings(json, source, "clothSpriteList", false))
        lib->clothSpriteList.push_back(engine::Sprite::Get(name));
    lib->suitSpriteList = engine::json_read::Strings(json, source, "suitSpriteList", false);
    if (json.contains("manClothsList")) {
        const auto& outfits = json.at("manClothsList");
        if (!outfits.is_array()) throw ContentError(source.file, "manClothsList", "expected an array of outfits");
        for (size_t i = 0; i < outfits.size(); ++i) {
            const std::string entry = "manClothsList[" + std::to_string(i) + "]";
            // Must come before member is used: value() throws the JSON library's own type error on
            // a non-object, and that would not name the file or the entry.
            if (!outfits[i].is_object()) throw ContentError(source.file, entry, "expected an object");
            // Errors name the outfit, not just the member: "name" alone does not say which one.
            auto member = [&](const char* key) {
                // A missing key falls back to a null value, so absent and non-string members fail
                // the same check below, reported for instance as "manClothsList[2].name".
                const auto& value = outfits[i].value(key, nlohmann::json());
                if (!value.is_string()) throw ContentError(source.file, entry + "." + key, "expected a string");
                return value.get<std::string>();
            };
            ManCloth cloth;
            cloth.name = member("name");
            cloth.Sprite = engine::Sprite::Get(member("Sprite"));
            lib->manClothsList.push_back(std::move(cloth));
        }
    }
    return lib;
}

} // namespace Common
