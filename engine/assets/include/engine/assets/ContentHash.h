#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A fast 64-bit hash: it finds damage and changed files, not tampering.
std::uint64_t Hash64(std::string_view bytes, std::uint64_t seed = 0);

// The JSON files baked into the content file, as paths relative to the content folder in
// ascending order: data/<Kind>/*.json, prefabs/**/*.json and scenes/*.json.
std::vector<std::string> BakedSourceFiles(const std::filesystem::path& contentRoot);

// One hash of those files' paths and bytes; a file that cannot be read counts by its path alone,
// so any change to what would be baked changes it.
std::uint64_t BakedSourceHash(const std::filesystem::path& contentRoot);

} // namespace engine
