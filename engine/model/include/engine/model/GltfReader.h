#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/model/SkinnedModel.h"

namespace engine {

// Character files are glTF 2.0 binaries (.glb) and untrusted: an artist may replace one with an
// export from any 3D tool. Everything a file needs is inside it; an external or data URI is
// refused, as is any extension the game does not read (KHR_mesh_quantization and
// EXT_meshopt_compression are read). A broken rule is thrown as a ContentError naming the file,
// the entry and the rule.

// The start's check: the container header, the JSON chunk, the URIs, and that the skin names
// every bone the rules ask for. It decodes no vertex.
void CheckModelHeader(const std::filesystem::path& path, const std::string& name, const ModelRules& rules);

// The full check and load: every accessor in bounds, joint indexes inside the skin, weights
// that are finite, non-negative and sum to one, indexes inside their vertices, the inverse bind
// matrices matching the bones' rest pose, the expressions present, and the budgets.
SkinnedModel LoadModel(const std::filesystem::path& path, const std::string& name, const ModelRules& rules);
SkinnedModel ReadModel(std::span<const std::uint8_t> bytes, const std::string& name, const ModelRules& rules);

} // namespace engine
