#include "engine/render/gles/TextureCache.h"

#include "engine/assets/PictureFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::gles {
namespace {

void Premultiply(std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
}

} // namespace

GLuint TextureCache::Sprite(const std::string& name, Use use) { return For(Load(name), use); }

GLuint TextureCache::Sprite(const engine::Sprite& sprite, Use use) {
    if (!sprite.pixels) return Sprite(sprite.name, use);
    if (auto it = runTime_.find(sprite.name); it != runTime_.end()) return For(it->second.entry, use);
    std::erase_if(runTime_, [](const auto& entry) { return entry.second.pixels.expired(); });
    const Picture& picture = *sprite.pixels;
    if (picture.Empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
        log_.Warning("sprite:" + sprite.name, "sprite \"" + sprite.name + "\": its pixels do not fill its size; drawn as its colour");
        return 0;
    }
    std::vector<std::uint8_t> texels = picture.rgba;
    Premultiply(texels);
    RunTimeEntry& entry = runTime_[sprite.name];
    entry.pixels = sprite.pixels;
    Upload(entry.entry, texels.data(), picture.width, picture.height);
    return For(entry.entry, use);
}

bool TextureCache::IsOpaque(const std::string& name) { return Load(name).opaque; }

GLuint TextureCache::For(Entry& entry, Use use) {
    if (use == Use::World && entry.texture.Get() && !entry.mipmapped) {
        glBindTexture(GL_TEXTURE_2D, entry.texture.Get());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        entry.mipmapped = true;
    }
    return entry.texture.Get();
}

TextureCache::Entry& TextureCache::Load(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    Entry& entry = textures_[name];
    // A name reaching the file system stays one file inside the sprites folder.
    const bool plainName = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    const std::filesystem::path path = root_ / "sprites" / (name + ".png");
    if (!plainName) {
        log_.Warning("sprite:" + name, "sprite \"" + name + "\": not a plain picture name; drawn as its colour");
        return entry;
    }
    // Decoded whole and checked first: the decoder itself trusts the file's structure.
    std::string reason;
    std::optional<Picture> picture = DecodePictureFile(path, reason);
    if (!picture) {
        log_.Warning("sprite:" + name, "sprite \"" + name + "\": cannot load sprites/" + name + ".png (" + reason +
                                           "); drawn as its colour");
        return entry;
    }
    std::vector<std::uint8_t>& texels = picture->rgba;
    entry.opaque = true;
    for (size_t i = 3; i < texels.size(); i += 4) entry.opaque = entry.opaque && texels[i] == 255;
    Premultiply(texels);
    Upload(entry, texels.data(), picture->width, picture->height);
    return entry;
}

void TextureCache::Upload(Entry& entry, const std::uint8_t* premultipliedRgba, int width, int height) {
    entry.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, entry.texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace engine::gles
