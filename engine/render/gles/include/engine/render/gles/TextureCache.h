#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"

#include "engine/render/gles/Gl.h"
#include "engine/render/gles/LogOnce.h"

namespace engine::gles {

// Sprite pictures as textures: <content>/sprites/<name>.png, loaded on first use and kept, or a
// sprite's own pixels (made at run time), kept while the sprite lives. Texels are premultiplied
// by alpha, so filtering never bleeds the colour of clear pixels.
class TextureCache {
public:
    // Flat pictures are drawn near their own size and need no mipmaps, which a software driver
    // is slow to make; a picture on a 3D face shrinks with distance and gets them when first
    // used so.
    enum class Use { Flat, World };

    TextureCache(std::filesystem::path contentRoot, LogOnce& log) : root_(std::move(contentRoot)), log_(log) {}

    // The texture, or 0 when the picture is missing or unreadable (logged once).
    GLuint Sprite(const std::string& name, Use use);
    // A sprite's texture: from its own pixels when it was made at run time, else by name.
    GLuint Sprite(const engine::Sprite& sprite, Use use);
    // Loads it if need be; true when every texel is fully opaque.
    bool IsOpaque(const std::string& name);

private:
    struct Entry {
        GlTexture texture; // empty for a name that failed
        bool mipmapped = false;
        bool opaque = false;
    };
    struct RunTimeEntry {
        std::weak_ptr<const Picture> pixels; // the texture goes once these are gone
        Entry entry;
    };
    Entry& Load(const std::string& name);
    GLuint For(Entry& entry, Use use);
    static void Upload(Entry& entry, const std::uint8_t* premultipliedRgba, int width, int height);

    std::filesystem::path root_;
    LogOnce& log_;
    std::map<std::string, Entry> textures_;
    std::map<std::string, RunTimeEntry> runTime_;
};

} // namespace engine::gles
