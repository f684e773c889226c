#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The largest side a content picture may have: a small phone's texture limit, and far above
// what a portrait screen shows; a larger one is refused before it is decoded (a few kilobytes
// of PNG can unpack into gigabytes).
inline constexpr int kMaxPictureSide = 4096;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file declares, read from its header alone; empty with `why` filled when the
// file is missing, not a PNG, or larger than kMaxPictureSide on a side.
std::optional<PictureSize> CheckPictureFile(const std::filesystem::path& path, std::string& why);

} // namespace engine
