#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"

// Typed reads of data-asset members; a wrong type or a missing required member is a ContentError
// naming the file and the member.
namespace engine::json_read {

std::string String(const nlohmann::json& json, const AssetSource& source, const char* key, bool required = true);
int Int(const nlohmann::json& json, const AssetSource& source, const char* key, int fallback);
std::vector<std::string> Strings(const nlohmann::json& json, const AssetSource& source, const char* key, bool required = true);
glm::vec3 Vec3(const nlohmann::json& json, const AssetSource& source, const char* key, glm::vec3 fallback);
glm::vec4 Color(const nlohmann::json& json, const AssetSource& source, const char* key, glm::vec4 fallback);

} // namespace engine::json_read
