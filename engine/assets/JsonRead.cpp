/*
 * Reads typed members from a JSON object and throws ContentError, with the file and key, when one
 * has the wrong type. Absent members give the caller's fallback or an empty value, unless they are
 * required. A value that is present but wrong never falls back, so a mistake in a file is
 * reported.
 */
#include "engine/assets/JsonRead.h"

#include <cfloat>
#include <cmath>

namespace engine::json_read {
namespace {

[[noreturn]] void Fail(const AssetSource& source, const char* key, const std::string& rule) {
    throw ContentError(source.file, key, rule);
}

// Callers check that the key is present first, because `at` throws the JSON library's own
// exception, without the file's name, when it is missing.
std::vector<float> Numbers(const nlohmann::json& json, const AssetSource& source, const char* key, size_t minCount, size_t maxCount) {
    const auto& value = json.at(key);
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        Fail(source, key, "expected an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers");
    std::vector<float> out;
    for (const auto& v : value) {
        // The range is tested as a double, before the conversion: 1e39 is a valid double but does
        // not fit a float.
        if (!v.is_number() || std::abs(v.get<double>()) > FLT_MAX) Fail(source, key, "expected numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

} // namespace

std::string String(const nlohmann::json& json, const AssetSource& source, const char* key, bool required) {
    // Here null counts as absent, while the other readers refuse it as a wrong type.
    if (!json.contains(key) || json.at(key).is_null()) {
        if (required) Fail(source, key, "is required");
        return {};
    }
    if (!json.at(key).is_string()) Fail(source, key, "expected a string");
    return json.at(key).get<std::string>();
}

int Int(const nlohmann::json& json, const AssetSource& source, const char* key, int fallback) {
    if (!json.contains(key)) return fallback;
    // The test goes by how the number is written, so 2.0 is refused though it is whole.
    if (!json.at(key).is_number_integer()) Fail(source, key, "expected an integer");
    return json.at(key).get<int>();
}

std::vector<std::string> Strings(const nlohmann::json& json, const AssetSource& source, const char* key, bool required) {
    if (!json.contains(key)) {
        if (required) Fail(source, key, "is required");
        return {};
    }
    const auto& value = json.at(key);
    if (!value.is_array()) Fail(source, key, "expected an array of strings");
    std::vector<std::string> out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Names the failing entry, such as tags[2] for the third one under "tags".
        if (!value[i].is_string()) Fail(source, (std::string(key) + "[" + std::to_string(i) + "]").c_str(), "expected a string");
        out.push_back(value[i].get<std::string>());
    }
    return out;
}

glm::vec3 Vec3(const nlohmann::json& json, const AssetSource& source, const char* key, glm::vec3 fallback) {
    if (!json.contains(key)) return fallback;
    auto n = Numbers(json, source, key, 3, 3);
    return {n[0], n[1], n[2]};
}

// Three numbers give an opaque color with alpha 1, and four set the alpha too. Values are not
// clamped.
glm::vec4 Color(const nlohmann::json& json, const AssetSource& source, const char* key, glm::vec4 fallback) {
    if (!json.contains(key)) return fallback;
    auto n = Numbers(json, source, key, 3, 4);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

} // namespace engine::json_read
