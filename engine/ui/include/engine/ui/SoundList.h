#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"

namespace engine {

// One sound of a list: its file inside the content folder, whether it plays as looping music, and
// its own loudness, which scales the player's volume.
struct SoundEntry {
    std::string file;
    bool loop = false;
    float volume = 1.0f;
};

// Sound names by category and the files they play, from <content>/data/SoundList/<name>.json:
//   {"categories": {"General": {"click": "sounds/click.wav",
//                               "bg": {"file": "sounds/bg.wav", "loop": true, "volume": 0.8}}}}
// A sound is a file name, or an object with "file" and optional "loop" (default false) and
// "volume" (in [0, 1], default 1). Files are paths inside the content folder.
struct SoundList {
    static constexpr std::string_view kAssetKind = "SoundList";

    std::map<std::string, std::map<std::string, SoundEntry, std::less<>>, std::less<>> categories;

    // The sound, or null when the list has no such sound.
    const SoundEntry* Entry(std::string_view category, std::string_view name) const;
    // The file of a sound, or null when the list has no such sound.
    const std::string* File(std::string_view category, std::string_view name) const;

    // A malformed list is a ContentError naming the file, the entry and the rule.
    static std::shared_ptr<SoundList> FromJson(const nlohmann::json& json, const AssetSource& source);
};

} // namespace engine
