#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// A model file's fingerprint as a picture made from it records it ("fnv1a64:" and 16 hex
// digits): not secure, only a sign that the file changed since.
std::string ModelHash(std::span<const std::uint8_t> bytes);
// The file's, or an empty string when it cannot be read.
std::string ModelFileHash(const std::filesystem::path& path);

} // namespace engine
