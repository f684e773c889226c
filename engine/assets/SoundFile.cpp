#include "engine/assets/SoundFile.h"

#include "engine/assets/ContentLimits.h"

namespace engine {

bool CheckSoundFile(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::is_regular_file(status)) {
        why = std::filesystem::is_directory(status) ? "is a folder, not a file"
              : std::filesystem::exists(status)    ? "is not a regular file"
                                                   : "no such file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > limits::kSoundFileBytes) {
        why = ec ? "cannot be read: " + ec.message()
                 : std::to_string(size) + " bytes, larger than the " + std::to_string(limits::kSoundFileBytes) + " allowed";
        return false;
    }
    return true;
}

} // namespace engine
