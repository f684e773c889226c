#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Picture.h"

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file declares, read from its header alone; empty with `why` filled when the
// file is missing, not a PNG, or larger than limits::kPictureSide on a side.
std::optional<PictureSize> CheckPictureFile(const std::filesystem::path& path, std::string& why);

// A whole PNG, decoded to RGBA: every chunk within the file with its checksum right, the header
// first, image data that is not empty, the end chunk last, and pixels for every row. Empty with
// `why` filled otherwise.
std::optional<Picture> DecodePng(std::string_view bytes, std::string& why);
std::optional<Picture> DecodePictureFile(const std::filesystem::path& path, std::string& why);

} // namespace engine
