#include "game/flow/GameData.h"

#include <cassert>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/wardrobe/ResLib.h"

void GameData::UseStore(engine::KeyValueStore* store) {
    store_ = store;
    level_ = 1;
    gem_ = 0;
    manClothList_.clear();
    currentUnlcockingCloth_.clear();
}

engine::KeyValueStore& GameData::Store() {
    assert(store_ && "GameData::UseStore first");
    return *store_;
}

int GameData::Level() {
    if (auto stored = Store().GetInt(kLevelKey)) {
        // Levels count from 1; anything lower would index before the first level.
        if (*stored < 1) {
            SetAside(kLevelKey, std::to_string(*stored), "is not a level number");
            Store().SetInt(kLevelKey, 1);
            stored = 1;
        }
        level_ = *stored;
    }
    return level_;
}

void GameData::SetLevel(int value) {
    assert(value >= 1 && "levels count from 1");
    Store().SetInt(kLevelKey, value);
}

int GameData::Gem() {
    if (auto stored = Store().GetInt(kGemKey)) gem_ = *stored;
    return gem_;
}

void GameData::SetGem(int value) {
    gem_ = value;
    Store().SetInt(kGemKey, value);
}

std::vector<ManClothToSaveLocal> GameData::ManClothList() {
    const auto stored = Store().RawValue(kManClothListKey);
    const auto* text = std::get_if<std::string>(&stored);
    const auto* number = std::get_if<std::int64_t>(&stored);
    if (!number && (!text || text->empty())) return *ParseList(Seed());
    if (text)
        if (auto parsed = ParseList(*text)) return *parsed;
    // Damaged (not a list of records, or not text at all): keep what was there, start afresh.
    SetAside(kManClothListKey, text ? *text : std::to_string(*number), "is not a list of outfit records");
    return *ParseList(Seed());
}

void GameData::SetManClothList(const std::vector<ManClothToSaveLocal>& list) {
    manClothList_ = list;
    Store().SetString(kManClothListKey, ToJson(list));
}

std::string GameData::CurrentUnlockingCloth() {
    currentUnlcockingCloth_ = Store().GetString(kUnlockingClothKey).value_or("");
    return currentUnlcockingCloth_;
}

void GameData::SetCurrentUnlockingCloth(const std::string& value) {
    currentUnlcockingCloth_ = value;
    Store().SetString(kUnlockingClothKey, value);
}

std::string GameData::Seed() {
    // A fresh list, so that seeding again after a damaged save cannot double the entries.
    manClothList_.clear();
    for (const ManCloth& cloth : Common::ResLib::Instance().manClothsList)
        manClothList_.push_back({cloth.name, 0, 0, 0, 1});
    std::string text = ToJson(manClothList_);
    Store().SetString(kManClothListKey, text);
    return text;
}

void GameData::SetAside(const std::string& key, const std::string& badText, const std::string& problem) {
    std::string aside = key + ".damaged";
    for (int n = 2; Store().HasKey(aside); ++n) aside = key + ".damaged" + std::to_string(n);
    Store().SetString(aside, badText);
    engine::Log::Warning("The stored \"" + key + "\" " + problem + "; it is kept under \"" + aside +
                         "\" and starts afresh");
}

std::string GameData::ToJson(const std::vector<ManClothToSaveLocal>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& r : list) {
        nlohmann::ordered_json item;
        item["name"] = r.name;
        item["isUnlock"] = r.isUnlock;
        item["prgIndex"] = r.prgIndex;
        item["isCurrentSelect"] = r.isCurrentSelect;
        item["isNew"] = r.isNew;
        array.push_back(std::move(item));
    }
    return array.dump();
}

std::optional<std::vector<ManClothToSaveLocal>> GameData::ParseList(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return std::nullopt;
    std::vector<ManClothToSaveLocal> list;
    for (const auto& item : json) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) return std::nullopt;
        ManClothToSaveLocal r;
        r.name = item["name"].get<std::string>();
        for (auto [key, field] : {std::pair{"isUnlock", &r.isUnlock}, std::pair{"prgIndex", &r.prgIndex},
                                  std::pair{"isCurrentSelect", &r.isCurrentSelect}, std::pair{"isNew", &r.isNew}}) {
            if (!item.contains(key) || !item[key].is_number_integer()) return std::nullopt;
            *field = item[key].get<int>();
        }
        list.push_back(std::move(r));
    }
    return list;
}
