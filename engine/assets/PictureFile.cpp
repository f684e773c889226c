#include "engine/assets/PictureFile.h"

#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

std::optional<PictureSize> CheckPictureFile(const std::filesystem::path& path, std::string& why) {
    PictureSize size;
    int channels = 0;
    if (!stbi_info(path.c_str(), &size.width, &size.height, &channels)) {
        why = std::filesystem::exists(path) ? stbi_failure_reason() : "no such file";
        return std::nullopt;
    }
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide) {
        why = std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, larger than " +
              std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide);
        return std::nullopt;
    }
    return size;
}

} // namespace engine
