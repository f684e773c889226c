/*
 * Keeps the player's progress in a key-value store, with copies in static fields. UseStore must
 * supply the store before any value is read or written. Numbers are read through StoredInt, which
 * keeps an unusable value under another key before replacing it. The outfit list is stored as
 * JSON: ToJson writes it, ParseList reads it entry by entry, and ManClothList decides whether to
 * take it as it is, repair it or seed it afresh from the catalogue.
 */
#include "game/flow/GameData.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Session.h"
#include "engine/store/KeyValueStore.h"
#include "game/wardrobe/ResLib.h"

namespace {
// Gives the session a way to detach the store and clear the copies.
const engine::Session::Piece piece("saved progress", [] { GameData::UseStore(nullptr); });
} // namespace

// The copies go back to a new player's values, so that nothing from the previous store shows
// through in the next. Passing null detaches the store, and Store() then asserts.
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

// Returns nullopt only when the key is absent, which leaves the caller its own value. An unusable
// value is copied aside before the fallback is written, or the copy would hold the fallback. A
// stored level of 0 is below the lowest, 1, so the 0 is kept aside and 1 is stored and returned.
std::optional<int> GameData::StoredInt(const char* key, const std::string& problem, int lowest, int fallback) {
    if (!Store().HasKey(key)) return std::nullopt;
    if (auto value = Store().GetInt(key); value && *value >= lowest) return value;
    // Text, a real, a blob, NULL or a number out of range: reading it as the default would hide
    // it, so keep it aside.
    SetAside(key, problem);
    Store().SetInt(key, fallback);
    return fallback;
}

int GameData::Level() {
    // Levels count from 1; anything lower would index before the first level.
    if (auto stored = StoredInt(kLevelKey, "is not a level number", 1, 1)) level_ = *stored;
    return level_;
}

void GameData::SetLevel(int value) {
    assert(value >= 1 && "levels count from 1");
    Store().SetInt(kLevelKey, value);
}

bool GameData::Muted() {
    const auto stored = StoredInt(kMutedKey, "is not a mute setting", 0, 0);
    // StoredInt tests only the lower bound, so a stored 2 gets through it and is caught here.
    if (stored && *stored > 1) {
        SetAside(kMutedKey, "is not a mute setting", "plays sound");
        Store().SetInt(kMutedKey, 0);
        return false;
    }
    // An absent key compares unequal to 1, so the game starts with sound.
    return stored == 1;
}

void GameData::SetMuted(bool muted) { Store().SetInt(kMutedKey, muted ? 1 : 0); }

int GameData::Gem() {
    // The fallback is the count held in memory, not zero, so a damaged entry does not wipe out
    // diamonds already known.
    if (auto stored = StoredInt(kGemKey, "is not a diamond count", 0, gem_)) gem_ = *stored;
    return gem_;
}

void GameData::SetGem(int value) {
    assert(value >= 0 && "no diamond count is negative");
    gem_ = value;
    Store().SetInt(kGemKey, value);
}

// Count, level and outfits go to the store in one Apply. The copies in memory change only after
// it, so if it throws they still hold the old values.
void GameData::SaveVictory(const Victory& won) {
    // The sum is made in long long and clamped before it is narrowed to int: 50 diamonds and a
    // change of -80 give 0.
    const int gem = static_cast<int>(std::clamp(Gem() + won.diamonds, 0LL, static_cast<long long>(kMostCount)));
    // Compared before adding, so a level at the cap stays there instead of overflowing.
    const int level = Level() < kMostCount ? Level() + 1 : kMostCount;
    std::vector<engine::KeyValueStore::Change> changes = {{kGemKey, std::int64_t{gem}}, {kLevelKey, std::int64_t{level}}};
    if (won.clothList) changes.push_back({kManClothListKey, ToJson(*won.clothList)});
    Store().Apply(changes);
    gem_ = gem;
    level_ = level;
    if (won.clothList) manClothList_ = *won.clothList;
}

std::vector<ManClothToSaveLocal> GameData::ManClothList() {
    const std::optional<std::string> text = Store().GetString(kManClothListKey);
    // An absent key and an empty text both mean a new player, so the list is seeded and nothing is
    // set aside.
    if (!Store().HasKey(kManClothListKey) || text == "") return ParseList(Seed())->list;
    // A stored value that is not text leaves this empty, and UselessListProblem then reports it.
    std::optional<ReadList> parsed = text ? ParseList(*text) : std::nullopt;
    if (const std::string problem = UselessListProblem(parsed); !problem.empty()) {
        // Keep what was there, and start afresh.
        SetAside(kManClothListKey, problem);
        return ParseList(Seed())->list;
    }
    if (!parsed->unreadable.empty() || parsed->filled > 0) {
        // Keep the whole text as it was, and go on with every entry that could be read.
        SetAside(kManClothListKey, ListProblem(*parsed), "the " + std::to_string(parsed->list.size()) + " readable entries go on");
        // Writing the repaired list back means that the next read finds it whole and does not set
        // it aside again.
        Store().SetString(kManClothListKey, ToJson(parsed->list));
    }
    return parsed->list;
}

// An empty result means that the list can be used. A stored "[]" has nothing unreadable, yet with
// outfits in the catalogue it names none of them and so counts as useless.
std::string GameData::UselessListProblem(const std::optional<ReadList>& read) {
    if (!read || (read->list.empty() && !read->unreadable.empty())) return "holds no outfit record that can be read";
    const auto& catalogue = Common::ResLib::Instance().manClothsList;
    // With no outfit in the catalogue, no list could name one.
    if (catalogue.empty()) return "";
    const bool namesOne = std::any_of(read->list.begin(), read->list.end(), [&](const ManClothToSaveLocal& entry) {
        return std::any_of(catalogue.begin(), catalogue.end(), [&](const ManCloth& c) { return c.name == entry.name; });
    });
    // Nothing in it could ever be unlocked.
    return namesOne ? "" : "names no outfit of the catalogue";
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

// Returns the text just stored, which ManClothList parses, so the caller gets what a later read
// would give.
std::string GameData::Seed() {
    // A fresh list, so that seeding again after a damaged save cannot double the entries.
    manClothList_.clear();
    for (const ManCloth& cloth : Common::ResLib::Instance().manClothsList) manClothList_.push_back({cloth.name, 0, 0, 0, 1});
    std::string text = ToJson(manClothList_);
    Store().SetString(kManClothListKey, text);
    return text;
}

void GameData::SetAside(const std::string& key, const std::string& problem, const std::string& recovery) {
    std::string aside = key + ".damaged";
    // Looks for the first free name, so earlier copies are never overwritten: if "x.damaged" is
    // taken, the next is "x.damaged2", then "x.damaged3".
    for (int n = 2; Store().HasKey(aside); ++n) aside = key + ".damaged" + std::to_string(n);
    Store().CopyValue(key, aside);
    engine::Log::Warning("The stored \"" + key + "\" " + problem + "; it is kept under \"" + aside + "\" and " + recovery);
}

std::string GameData::ToJson(const std::vector<ManClothToSaveLocal>& list) {
    // The ordered type writes members in the order they are set below; the plain one would sort
    // them by name.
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
    // The range is tested before the cast, which is undefined for a value that int cannot hold.
    // 3.0 is taken as 3, while 3.5 is refused.
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

// Returns nullopt only when the text is not a JSON array. Otherwise bad entries are noted by their
// position and the rest are kept.
std::optional<GameData::ReadList> GameData::ParseList(const std::string& text) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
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
                // A missing member is counted and keeps its fresh value, while one of the wrong
                // type drops the whole entry. An entry with just a name and "isNew": "x" adds 3
                // here and still ends up unreadable.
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
        for (size_t i = 0; i < read.unreadable.size(); ++i) problem += (i ? ", " : "") + std::to_string(read.unreadable[i]);
        problem += ")";
    }
    // Joins on to the first part if there is one: "has entries that cannot be read (0, 2) and
    // entries missing members, ...".
    if (read.filled > 0)
        problem += std::string(problem.empty() ? "has" : " and") + " entries missing members, read as a fresh outfit's";
    return problem;
}
