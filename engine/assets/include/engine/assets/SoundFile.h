#pragma once
#include <filesystem>
#include <string>

namespace engine {

// What the start can afford for a sound file: it is a regular file within limits::kSoundFileBytes.
// False with `why` filled otherwise.
bool CheckSoundFile(const std::filesystem::path& path, std::string& why);

} // namespace engine
