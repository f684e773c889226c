#pragma once
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/model/SkinnedModel.h"

namespace engine {

// A glTF binary taken apart: its JSON and its binary chunk, which stays in the caller's bytes.
struct GlbFile {
    nlohmann::json json;
    std::span<const std::uint8_t> bin;
};

// The container's header and chunks; the JSON is parsed but not yet checked. `bytes` may be the
// file's head alone (header and JSON chunk) when fileSize gives the whole file's size.
GlbFile ParseGlb(std::span<const std::uint8_t> bytes, std::size_t fileSize, const std::string& name);
// What the JSON alone can tell: no URI, only extensions the game reads, one skin holding every
// bone of the rules and no more than their budget. Throws ContentError.
void CheckGlbJson(const nlohmann::json& json, const std::string& name, const ModelRules& rules);

} // namespace engine
