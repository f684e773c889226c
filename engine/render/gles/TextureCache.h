#pragma once
#include <set>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"

#include "engine/render/gles/Gl.h"
#include "engine/render/gles/LogOnce.h"

namespace engine::gles {

// Sprite pictures as textures: <content>/sprites/<name>.png, loaded on first use and kept.
// Texels are premultiplied by alpha, so filtering never bleeds the colour of clear pixels.
class TextureCache {
public:
    TextureCache(std::filesystem::path contentRoot, LogOnce& log) : root_(std::move(contentRoot)), log_(log) {}

    // The texture, or 0 when the picture is missing or unreadable (logged once).
    GLuint Sprite(const std::string& name);
    // Loads it if need be; true when every texel is fully opaque.
    bool IsOpaque(const std::string& name);
    // A sprite's texture: from its own pixels when it was made at run time, else by name.
    GLuint Sprite(const engine::Sprite& sprite);

private:
    struct RunTimeTexture {
        std::weak_ptr<const Picture> pixels; // the texture goes once these are gone
        GlTexture texture;
    };
    void Upload(GlTexture& texture, const std::uint8_t* premultipliedRgba, int width, int height);

    std::filesystem::path root_;
    LogOnce& log_;
    std::map<std::string, GlTexture> textures_; // a name that failed keeps an empty texture
    std::set<std::string> opaque_;
    std::map<std::string, RunTimeTexture> runTime_;
};

} // namespace engine::gles
