#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Picture.h"

namespace engine {

// A whole PNG, decoded to RGBA: at most limits::kPictureSide a side (checked before anything is
// unpacked), every chunk within the file with its checksum right, the header first, image data
// that is not empty, the end chunk last, and pixels for every row. Empty with `why` filled
// otherwise.
std::optional<Picture> DecodePng(std::string_view bytes, std::string& why);
std::optional<Picture> DecodePictureFile(const std::filesystem::path& path, std::string& why);

} // namespace engine
