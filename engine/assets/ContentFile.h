#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of a content file; empty with `why` filled when it is missing, not a regular file
// (a folder in its place), unreadable, or longer than maxBytes.
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& why);

} // namespace engine
