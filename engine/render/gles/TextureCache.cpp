#include "engine/render/gles/TextureCache.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::gles {

GLuint TextureCache::Sprite(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.Get();
    GlTexture& texture = textures_[name];
    // A name reaching the file system stays one file inside the sprites folder.
    const bool plainName = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    const std::filesystem::path path = root_ / "sprites" / (name + ".png");
    if (!plainName) {
        log_.Warning("sprite:" + name, "sprite \"" + name + "\": not a plain picture name; drawn as its colour");
        return 0;
    }
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        const std::string reason = std::filesystem::exists(path) ? stbi_failure_reason() : "no such file";
        log_.Warning("sprite:" + name, "sprite \"" + name + "\": cannot load sprites/" + name + ".png (" + reason +
                                           "); drawn as its colour");
        return 0;
    }
    stbi_uc* p = pixels.get();
    bool opaque = true;
    for (int i = 0; i < width * height; ++i) opaque = opaque && p[i * 4 + 3] == 255;
    if (opaque) opaque_.insert(name);
    for (int i = 0; i < width * height; ++i, p += 4)
        for (int c = 0; c < 3; ++c) p[c] = static_cast<stbi_uc>((p[c] * p[3] + 127) / 255);
    Upload(texture, pixels.get(), width, height);
    return texture.Get();
}

void TextureCache::Upload(GlTexture& texture, const std::uint8_t* premultipliedRgba, int width, int height) {
    texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint TextureCache::Sprite(const engine::Sprite& sprite) {
    if (!sprite.pixels) return Sprite(sprite.name);
    if (auto it = runTime_.find(sprite.name); it != runTime_.end()) return it->second.texture.Get();
    std::erase_if(runTime_, [](const auto& entry) { return entry.second.pixels.expired(); });
    const Picture& picture = *sprite.pixels;
    if (picture.Empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
        log_.Warning("sprite:" + sprite.name, "sprite \"" + sprite.name + "\": its pixels do not fill its size; drawn as its colour");
        return 0;
    }
    std::vector<std::uint8_t> texels = picture.rgba;
    for (size_t i = 0; i < texels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) texels[i + c] = static_cast<std::uint8_t>((texels[i + c] * texels[i + 3] + 127) / 255);
    RunTimeTexture& entry = runTime_[sprite.name];
    entry.pixels = sprite.pixels;
    Upload(entry.texture, texels.data(), picture.width, picture.height);
    return entry.texture.Get();
}

bool TextureCache::IsOpaque(const std::string& name) {
    Sprite(name);
    return opaque_.contains(name);
}

} // namespace engine::gles
