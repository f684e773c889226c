#include "game/flow/GameData.h"

#include <cassert>
#include <climits>
#include <cmath>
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

std::optional<int> GameData::StoredInt(const char* key, const std::string& problem, int fallback) {
    const auto stored = Store().RawValue(key);
    if (std::holds_alternative<std::monostate>(stored)) return std::nullopt;
    if (auto value = Store().GetInt(key)) return value;
    // Text, or a number no int holds: read as the default would hide it, so keep it aside.
    const auto* text = std::get_if<std::string>(&stored);
    SetAside(key, text ? *text : std::to_string(std::get<std::int64_t>(stored)), problem);
    Store().SetInt(key, fallback);
    return fallback;
}

int GameData::Level() {
    if (auto stored = StoredInt(kLevelKey, "is not a level number", 1)) {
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
    if (auto stored = StoredInt(kGemKey, "is not a diamond count", gem_)) gem_ = *stored;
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
    if (!number && (!text || text->empty())) return ParseList(Seed())->list;
    if (text)
        if (auto parsed = ParseList(*text); parsed && (!parsed->list.empty() || parsed->unreadable.empty())) {
            if (!parsed->unreadable.empty() || parsed->filled > 0) {
                // Keep the whole text as it was, and go on with every entry that could be read.
                SetAside(kManClothListKey, *text, ListProblem(*parsed),
                         "the " + std::to_string(parsed->list.size()) + " readable entries go on");
                Store().SetString(kManClothListKey, ToJson(parsed->list));
            }
            return parsed->list;
        }
    // Damaged (not a list of records, or not text at all): keep what was there, start afresh.
    SetAside(kManClothListKey, text ? *text : std::to_string(*number), "holds no outfit record that can be read");
    return ParseList(Seed())->list;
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

void GameData::SetAside(const std::string& key, const std::string& badText, const std::string& problem,
                        const std::string& recovery) {
    std::string aside = key + ".damaged";
    for (int n = 2; Store().HasKey(aside); ++n) aside = key + ".damaged" + std::to_string(n);
    Store().SetString(aside, badText);
    engine::Log::Warning("The stored \"" + key + "\" " + problem + "; it is kept under \"" + aside + "\" and " +
                         recovery);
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

namespace {

// A flag or index as stored: a whole number an int holds, or a boolean.
std::optional<int> Whole(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

std::optional<GameData::ReadList> GameData::ParseList(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return std::nullopt;
    ReadList read;
    for (size_t i = 0; i < json.size(); ++i) {
        const auto& item = json[i];
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            read.unreadable.push_back(i);
            continue;
        }
        ManClothToSaveLocal r{item["name"].get<std::string>(), 0, 0, 0, 1}; // a missing member reads as fresh
        bool readable = true;
        for (auto [key, field] : {std::pair{"isUnlock", &r.isUnlock}, std::pair{"prgIndex", &r.prgIndex},
                                  std::pair{"isCurrentSelect", &r.isCurrentSelect}, std::pair{"isNew", &r.isNew}}) {
            if (!item.contains(key)) {
                ++read.filled;
                continue;
            }
            const auto value = Whole(item[key]);
            if (!value) readable = false;
            else *field = *value;
        }
        if (readable) read.list.push_back(std::move(r));
        else read.unreadable.push_back(i);
    }
    return read;
}

std::string GameData::ListProblem(const ReadList& read) {
    std::string problem;
    if (!read.unreadable.empty()) {
        problem = "has entries that cannot be read (";
        for (size_t i = 0; i < read.unreadable.size(); ++i)
            problem += (i ? ", " : "") + std::to_string(read.unreadable[i]);
        problem += ")";
    }
    if (read.filled > 0)
        problem += std::string(problem.empty() ? "has" : " and") + " entries missing members, read as a fresh outfit's";
    return problem;
}
