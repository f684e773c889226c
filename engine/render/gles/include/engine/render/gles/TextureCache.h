#pragma once
#include <deque>
#include <filesystem>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

#include "engine/render/gles/Gl.h"
#include "engine/render/gles/LogOnce.h"

namespace engine::gles {

// Sprite pictures as textures: <content>/sprites/<name>.png, loaded on first use and kept, or a
// sprite's own pixels (made at run time), kept while the sprite lives. Texels are premultiplied
// by alpha, so filtering never bleeds the colour of clear pixels. Decoded pixels live only until
// their upload: the driver holds the picture from then on.
class TextureCache {
public:
    // Flat pictures are drawn near their own size and need no mipmaps, which a software driver
    // is slow to make; a picture on a 3D face shrinks with distance and gets them when first
    // used so.
    enum class Use { Flat, World };

    TextureCache(std::filesystem::path contentRoot, LogOnce& log, std::shared_ptr<PicturesAhead> ahead = nullptr)
        : root_(std::move(contentRoot)), log_(log), ahead_(std::move(ahead)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture, or 0 when the picture is missing or unreadable (logged once).
    GLuint Sprite(const std::string& name, Use use);
    // A sprite's texture: from its own pixels when it was made at run time, else by name.
    GLuint Sprite(const engine::Sprite& sprite, Use use);
    // Loads it if need be; true when every texel is fully opaque.
    bool IsOpaque(const std::string& name);

    // Pictures a screen will soon show: decoded on a worker thread (where the platform has
    // none, one a step) for PrepareStep to upload, so that screen's first frame finds them.
    void Prefetch(const std::vector<std::string>& names);
    // Uploads a prefetched picture that is decoded; false once none is left to come.
    bool PrepareStep();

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

public:
    // A picture read and made ready for upload, or why it cannot be.
    struct Decoded {
        std::string name;
        std::optional<Picture> texels; // premultiplied
        bool opaque = false;
        std::string reason;
    };
    static Decoded Decode(const std::filesystem::path& root, const std::string& name);

private:
    // Waits for the pictures read ahead, once, and keeps them with those prefetched.
    void TakeAhead();
    Entry& Load(const std::string& name);
    void Fill(Entry& entry, Decoded& decoded);
    GLuint For(Entry& entry, Use use);
    static void Upload(Entry& entry, const std::uint8_t* premultipliedRgba, int width, int height);
    void DecodeWanted();

    std::filesystem::path root_;
    LogOnce& log_;
    std::map<std::string, Entry> textures_;
    std::map<std::string, RunTimeEntry> runTime_;
    std::shared_ptr<PicturesAhead> ahead_;

    std::mutex mutex_; // guards wanted_, decoded_ and decoding_, which the worker shares
    std::deque<std::string> wanted_;
    std::vector<Decoded> decoded_;
    bool working_ = false; // the worker runs until wanted_ is empty
    std::atomic<bool> stopping_{false};
    std::thread worker_; // joined by the destructor, before what it reads goes
};

} // namespace engine::gles

namespace engine {

class PicturesAhead {
public:
    std::future<std::vector<gles::TextureCache::Decoded>> decoded;
};

} // namespace engine
