/*
 * Looks up sounds by category and name, and builds that two-level table from JSON. Reading is
 * strict: the first unknown key, wrong type or file name outside the content folder throws a
 * ContentError naming the entry, and no list is returned.
 */
#include "engine/ui/SoundList.h"

#include "engine/assets/ContentError.h"
#include "engine/scene/FileBuilder.h"

namespace engine {

const SoundEntry* SoundList::Entry(std::string_view category, std::string_view name) const {
    const auto sounds = categories.find(category);
    if (sounds == categories.end()) return nullptr;
    const auto entry = sounds->second.find(name);
    return entry == sounds->second.end() ? nullptr : &entry->second;
}

// Null means no such sound; otherwise the pointer leads into the list itself and holds only as
// long as the entry does.
const std::string* SoundList::File(std::string_view category, std::string_view name) const {
    const SoundEntry* entry = Entry(category, name);
    return entry ? &entry->file : nullptr;
}

std::shared_ptr<SoundList> SoundList::FromJson(const nlohmann::json& json, const AssetSource& source) {
    // It throws rather than returns, so the lines after a check can count on what was checked.
    auto fail = [&](const std::string& entry, const std::string& rule) { throw ContentError(source.file, entry, rule); };
    auto readFile = [&](const nlohmann::json& file, const std::string& entry) {
        if (!file.is_string()) fail(entry, "expected a file name");
        std::string path = file.get<std::string>();
        if (!FileBuilder::IsContentName(path)) fail(entry, "\"" + path + "\" is not a file inside the content folder");
        return path;
    };
    // A sound is either a bare file name or an object; the short form leaves loop and volume at
    // their defaults, as does an object that holds only "file".
    auto readSound = [&](const nlohmann::json& sound, const std::string& entry) {
        // Other types, such as a number, go to readFile too, which rejects what isn't a string.
        if (!sound.is_object()) return SoundEntry{readFile(sound, entry)};
        SoundEntry result;
        for (const auto& [key, value] : sound.items()) {
            const std::string keyEntry = entry + "." + key;
            if (key == "file") {
                result.file = readFile(value, keyEntry);
            } else if (key == "loop") {
                if (!value.is_boolean()) fail(keyEntry, "expected true or false");
                result.loop = value.get<bool>();
            } else if (key == "volume") {
                // The type is tested first, because reading a double from a string would throw the
                // JSON library's own error instead.
                if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0)
                    fail(keyEntry, "expected a number in [0, 1]");
                result.volume = value.get<float>();
            } else {
                fail(keyEntry, "unknown key (a sound holds \"file\", \"loop\" and \"volume\")");
            }
        }
        // Checked after the keys, so a misspelt "fil" is reported as an unknown key, not as a
        // missing file.
        if (!sound.contains("file")) fail(entry, "expected a \"file\"");
        return result;
    };

    if (!json.is_object()) fail("(file)", "expected an object with \"categories\"");
    for (const auto& item : json.items())
        if (item.key() != "categories") fail(item.key(), "unknown key (a sound list holds only \"categories\")");
    const auto categories = json.find("categories");
    if (categories == json.end() || !categories->is_object())
        fail("categories", "expected an object of category -> {sound name: file}");

    auto list = std::make_shared<SoundList>();
    for (const auto& [category, sounds] : categories->items()) {
        const std::string categoryEntry = "categories." + category;
        if (!sounds.is_object()) fail(categoryEntry, "expected an object of sound name -> file");
        // The names join into a dotted path for errors, such as categories.ui.click.volume for a
        // bad volume.
        for (const auto& [name, sound] : sounds.items())
            list->categories[category][name] = readSound(sound, categoryEntry + "." + name);
    }
    return list;
}

} // namespace engine
