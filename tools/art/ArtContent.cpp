/*
 * Reads the game's content folder and gathers what has to be painted: a checked look for each hair
 * piece in the catalogue and the distinct theme pictures that the levels use. Read pulls the JSON
 * in through Load, then Names, ReadLook, ReadColor and ReadPattern turn raw entries into typed
 * values, checking them on the way. A broken entry ends the read with a ContentProblem, so the
 * caller gets a complete result or none.
 */
#include "tools/art/ArtContent.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace art {
namespace {

// The error text in Read spells these words out again, so a new kind has to go into both places.
const std::set<std::string> kKinds = {"hair", "top", "pants", "shoes", "hat", "handheld"};

nlohmann::json Load(const std::filesystem::path& dir, const std::string& file) {
    std::ifstream in(dir / file);
    if (!in) throw ContentProblem(file, "(file)", "cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's message does not say which file it was reading, so it is wrapped in one
        // that does.
        throw ContentProblem(file, "(file)", std::string("is not valid JSON: ") + e.what());
    }
}

Color ReadColor(const nlohmann::json& entry, const char* key, const std::string& file, const std::string& name) {
    const auto it = entry.find(key);
    // The type test must precede get<double>, which throws its own exception on a string. Both
    // ends of the range are allowed and whole numbers count: [1, 0, 0.5] passes, [255, 0, 0] is
    // refused.
    if (it == entry.end() || !it->is_array() || it->size() != 3 || !std::all_of(it->begin(), it->end(), [](const auto& v) {
            return v.is_number() && v.template get<double>() >= 0.0 && v.template get<double>() <= 1.0;
        }))
        throw ContentProblem(file, name + "." + key, "expected [r, g, b] with numbers in [0, 1]");
    return Rgb((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

Pattern ReadPattern(const nlohmann::json& entry, const std::string& file, const std::string& name) {
    static const std::map<std::string, Pattern> patterns = {{"plain", Pattern::Plain},     {"dots", Pattern::Dots},
                                                            {"stripes", Pattern::Stripes}, {"floral", Pattern::Floral},
                                                            {"sparkle", Pattern::Sparkle}, {"check", Pattern::Check}};
    // A missing pattern becomes an empty name, which the map lacks, so leaving it out is refused
    // like a misspelt one and does not fall back to plain.
    const auto found = patterns.find(entry.value("pattern", std::string()));
    if (found == patterns.end())
        throw ContentProblem(file, name + ".pattern", "expected plain, dots, stripes, floral, sparkle or check");
    return found->second;
}

Look ReadLook(const nlohmann::json& looks, const std::string& name, const std::string& kind) {
    const std::string file = "wardrobe/looks.json";
    const auto entry = looks.find(name);
    // Calling find on a JSON list gives end(), so a file with the wrong top level is reported here
    // too. Past this check the entry is an object, which the value calls below need.
    if (entry == looks.end() || !entry->is_object()) throw ContentProblem(file, name, "no look describes this picture");
    if (!entry->contains("style") || !(*entry)["style"].is_string())
        throw ContentProblem(file, name + ".style", "expected a style name");
    Look look;
    look.name = name;
    look.kind = kind;
    look.style = (*entry)["style"].get<std::string>();
    look.label = entry->value("label", name);
    look.color = ReadColor(*entry, "color", file, name);
    look.accent = ReadColor(*entry, "accent", file, name);
    look.pattern = ReadPattern(*entry, file, name);
    return look;
}

std::vector<std::string> Names(const nlohmann::json& list, const std::string& file, const std::string& key) {
    const auto it = list.find(key);
    if (it == list.end() || !it->is_array()) throw ContentProblem(file, key, "expected a list of picture names");
    std::vector<std::string> names;
    for (const auto& name : *it) {
        if (!name.is_string()) throw ContentProblem(file, key, "expected picture names");
        names.push_back(name.get<std::string>());
    }
    return names;
}

} // namespace

ArtContent ArtContent::Read(const std::filesystem::path& dir) {
    const std::string resFile = "data/ResLib/ResLib.json";
    const nlohmann::json res = Load(dir, resFile);
    const nlohmann::json looks = Load(dir, "wardrobe/looks.json");

    ArtContent content;
    for (const std::string& name : Names(res, resFile, "clothSpriteList")) {
        // Names read <style>_<kind>_<what>, or default_<kind>.
        const size_t first = name.find('_');
        const size_t second = name.find('_', first + 1);
        // For pink_top_bow the underscores sit at 4 and 8, giving substr(5, 3), "top". For
        // default_hair there is no second underscore; the count is then huge and substr stops at
        // the end of the name, giving "hair".
        const std::string kind = first == std::string::npos ? "" : name.substr(first + 1, second - first - 1);
        if (!kKinds.contains(kind))
            throw ContentProblem(resFile, "clothSpriteList." + name,
                                 "the name's second word must be one of hair, "
                                 "top, pants, shoes, hat, handheld");
        // Every other piece is a garment model, and make-icons renders its icon from it.
        if (kind == "hair") content.hair.push_back(ReadLook(looks, name, kind));
    }

    std::vector<std::filesystem::path> levels;
    std::error_code error;
    std::filesystem::directory_iterator folder(dir / "data/Level", error);
    if (error) throw ContentProblem("data/Level", "(folder)", "cannot be read: " + error.message());
    for (const auto& item : folder)
        if (item.path().extension() == ".json") levels.push_back(item.path());
    // Directory order is unspecified, and the order of themes follows it, so sorting keeps the
    // result repeatable. The order is by text: level10.json comes before level2.json.
    std::sort(levels.begin(), levels.end());
    for (const auto& path : levels) {
        const std::string file = "data/Level/" + path.filename().string();
        const nlohmann::json level = Load(dir, file);
        // Operator [] on a const object needs the key to exist, so contains has to be tested
        // first.
        if (!level.contains("themeImg") || !level["themeImg"].is_string())
            throw ContentProblem(file, "themeImg", "expected a picture name");
        const std::string theme = level["themeImg"].get<std::string>();
        // Levels may share a theme; it keeps the place of its first use, so a, b, a gives a, b.
        if (std::find(content.themes.begin(), content.themes.end(), theme) == content.themes.end()) content.themes.push_back(theme);
    }
    return content;
}

} // namespace art
