#include "engine/ui/SoundList.h"

#include "engine/assets/ContentError.h"
#include "engine/scene/FileBuilder.h"

namespace engine {

const std::string* SoundList::File(std::string_view category, std::string_view name) const {
    const auto sounds = categories.find(category);
    if (sounds == categories.end()) return nullptr;
    const auto file = sounds->second.find(name);
    return file == sounds->second.end() ? nullptr : &file->second;
}

std::shared_ptr<SoundList> SoundList::FromJson(const nlohmann::json& json, const AssetSource& source) {
    auto fail = [&](const std::string& entry, const std::string& rule) {
        throw ContentError(source.file, entry, rule);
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
        for (const auto& [name, file] : sounds.items()) {
            const std::string entry = categoryEntry + "." + name;
            if (!file.is_string()) fail(entry, "expected a file name");
            const std::string path = file.get<std::string>();
            if (!FileBuilder::IsContentName(path)) fail(entry, "\"" + path + "\" is not a file inside the content folder");
            list->categories[category][name] = path;
        }
    }
    return list;
}

} // namespace engine
