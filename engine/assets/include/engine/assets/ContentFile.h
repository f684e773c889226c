#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whether a content file is there to be read, from its directory entry alone: false with `why`
// filled when it is missing, not a regular file (a folder in its place), or longer than maxBytes.
bool IsReadableContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& why);

// The bytes of a content file; empty with `why` filled when IsReadableContentFile says no or
// reading fails.
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& why);

} // namespace engine
