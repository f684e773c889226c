#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"

namespace engine {

// Sound names by category and the files they play, from <content>/data/SoundList/<name>.json:
//   {"categories": {"General": {"click": "sounds/click.ogg", ...}, "Music": {...}}}
// Files are paths inside the content folder.
struct SoundList {
    static constexpr std::string_view kAssetKind = "SoundList";

    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> categories;

    // The file of a sound, or null when the list has no such sound.
    const std::string* File(std::string_view category, std::string_view name) const;

    // A malformed list is a ContentError naming the file, the entry and the rule.
    static std::shared_ptr<SoundList> FromJson(const nlohmann::json& json, const AssetSource& source);
};

} // namespace engine
