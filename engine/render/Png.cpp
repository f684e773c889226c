/*
 * Writes a picture as a PNG of tightly packed RGBA rows, with the body of stb's writer compiled
 * here.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/render/Renderer.h"

namespace engine {

bool WritePng(const std::string& path, const Picture& picture) {
    // stb trusts the dimensions and would read past a shorter buffer.
    if (picture.Empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) return false;
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) != 0;
}

} // namespace engine
