/*
 * Turns sprite pictures into premultiplied GL textures, on first use or ahead of it. Load is the
 * way in for a named picture: it returns the kept entry, else takes a result decoded ahead, else
 * decodes on the spot, and Fill uploads it. Prefetch queues names in wanted_, DecodeWanted moves
 * them to decoded_ on a worker thread, and PrepareStep uploads them one at a time. mutex_ guards
 * those two queues and working_, while textures_ and the GL calls stay off the worker.
 */
#include "engine/render/gles/TextureCache.h"

#include "engine/assets/PictureFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A page without threads decodes in its own turns.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define RUNWAY_DECODE_IN_TURNS 1
#endif

namespace engine::gles {
namespace {

// Scales each colour byte by its alpha, rounding to nearest: 200 at alpha 128 gives (25600 + 127)
// / 255 = 100. The size must be a multiple of 4. Running it twice on the same texels would darken
// them.
void Premultiply(std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
}

} // namespace

TextureCache::~TextureCache() {
    stopping_ = true; // it ends after the picture in hand
    // Destroying a std::thread that is still joinable ends the program, and the worker uses this
    // object's queues until it returns.
    if (worker_.joinable()) worker_.join();
}

GLuint TextureCache::Sprite(const std::string& name, Use use) { return For(Load(name), use); }

// Run-time pixels are kept in runTime_ by sprite name, apart from the pictures read from files.
// Entries whose pixels are gone are dropped only when a new sprite misses the map, so the sweep
// costs nothing on a hit.
GLuint TextureCache::Sprite(const engine::Sprite& sprite, Use use) {
    if (!sprite.pixels) return Sprite(sprite.name, use);
    if (auto it = runTime_.find(sprite.name); it != runTime_.end()) return For(it->second.entry, use);
    std::erase_if(runTime_, [](const auto& entry) { return entry.second.pixels.expired(); });
    const Picture& picture = *sprite.pixels;
    if (picture.Empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
        log_.Warning("sprite:" + sprite.name, "sprite \"" + sprite.name + "\": its pixels do not fill its size; drawn as its colour");
        return 0;
    }
    // The sprite's pixels are shared and const, so the premultiplying works on a copy.
    std::vector<std::uint8_t> texels = picture.rgba;
    Premultiply(texels);
    RunTimeEntry& entry = runTime_[sprite.name];
    entry.pixels = sprite.pixels;
    Upload(entry.entry, texels.data(), picture.width, picture.height);
    return For(entry.entry, use);
}

bool TextureCache::IsOpaque(const std::string& name) { return Load(name).opaque; }

// Mipmaps are made on the first World use, so pictures drawn only flat don't pay for them. Once
// made they stay, and later flat draws sample through them too. A failed entry has no texture and
// gives 0.
GLuint TextureCache::For(Entry& entry, Use use) {
    if (use == Use::World && entry.texture.Get() && !entry.mipmapped) {
        glBindTexture(GL_TEXTURE_2D, entry.texture.Get());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        entry.mipmapped = true;
    }
    return entry.texture.Get();
}

// Touches no member state and makes no GL call, which lets the worker and ReadPicturesAhead run it
// on other threads. A failure comes back as a reason without texels, and Fill logs it later.
TextureCache::Decoded TextureCache::Decode(const std::filesystem::path& root, const std::string& name) {
    Decoded decoded{name, std::nullopt, false, {}};
    // A name reaching the file system stays one file inside the sprites folder.
    const bool plainName = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!plainName) {
        decoded.reason = "not a plain picture name";
        return decoded;
    }
    // Decoded whole and checked first: the decoder itself trusts the file's structure.
    std::string reason;
    std::optional<Picture> picture = DecodePictureFile(root / "sprites" / (name + ".png"), reason);
    if (!picture) {
        decoded.reason = "cannot load sprites/" + name + ".png (" + reason + ")";
        return decoded;
    }
    decoded.opaque = true;
    for (size_t i = 3; i < picture->rgba.size(); i += 4) decoded.opaque = decoded.opaque && picture->rgba[i] == 255;
    Premultiply(picture->rgba);
    decoded.texels = std::move(picture);
    return decoded;
}

// Waits until the whole batch read ahead is decoded, then adds it to decoded_. A future gives its
// result once, so ahead_ is dropped after that. The lock is taken only after the wait, so the
// worker can go on meanwhile.
void TextureCache::TakeAhead() {
    if (!ahead_) return;
    std::vector<Decoded> pictures = ahead_->decoded.get();
    ahead_.reset();
    std::lock_guard lock(mutex_);
    for (Decoded& picture : pictures) decoded_.push_back(std::move(picture));
}

TextureCache::Entry& TextureCache::Load(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TakeAhead();
    std::optional<Decoded> ahead;
    {
        std::lock_guard lock(mutex_);
        // Taken off the queue so the worker doesn't decode it again. If the worker already has it
        // in hand, its late result is dropped in PrepareStep.
        std::erase(wanted_, name);
        if (auto it = std::find_if(decoded_.begin(), decoded_.end(), [&](const Decoded& d) { return d.name == name; });
            it != decoded_.end()) {
            ahead = std::move(*it);
            decoded_.erase(it);
        }
    }
    // Not asked for ahead, or still being decoded: now is when it is needed.
    Decoded decoded = ahead ? std::move(*ahead) : Decode(root_, name);
    // The entry is made even when decoding failed, so the next Load finds it and neither reads the
    // file nor logs again.
    Entry& entry = textures_[name];
    Fill(entry, decoded);
    return entry;
}

void TextureCache::Fill(Entry& entry, Decoded& decoded) {
    if (!decoded.texels) {
        log_.Warning("sprite:" + decoded.name, "sprite \"" + decoded.name + "\": " + decoded.reason + "; drawn as its colour");
        return;
    }
    entry.opaque = decoded.opaque;
    Upload(entry, decoded.texels->rgba.data(), decoded.texels->width, decoded.texels->height);
    // GL has its own copy after the upload, so the decoded pixels can go.
    decoded.texels.reset();
}

void TextureCache::Prefetch(const std::vector<std::string>& names) {
    std::lock_guard lock(mutex_);
    for (const std::string& name : names)
        if (!textures_.contains(name) && std::find(wanted_.begin(), wanted_.end(), name) == wanted_.end()) wanted_.push_back(name);
#ifndef RUNWAY_DECODE_IN_TURNS
    if (wanted_.empty() || working_) return;
    // Joining with the lock held can't deadlock: the worker clears working_ as its last step under
    // the lock and doesn't take it again. Assigning over a joinable thread would end the program.
    if (worker_.joinable()) worker_.join(); // the last one has ended: working_ is false
    working_ = true;
    worker_ = std::thread([this] { DecodeWanted(); });
#endif
}

void TextureCache::DecodeWanted() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !wanted_.empty()) {
        const std::string name = std::move(wanted_.front());
        wanted_.pop_front();
        // Unlocked while decoding, so Load, Prefetch and PrepareStep don't wait for a whole
        // picture.
        lock.unlock();
        Decoded decoded = Decode(root_, name);
        lock.lock();
        decoded_.push_back(std::move(decoded));
    }
    // Cleared under the same lock that saw the queue empty. A Prefetch therefore either adds its
    // names before that check or finds working_ false and starts a new worker.
    working_ = false;
}

// Uploads at most one picture per call and returns true while there may be more to do. With one
// picture left it uploads it and returns true, and the next call returns false. It also returns
// true, having done nothing, while the worker is still decoding.
bool TextureCache::PrepareStep() {
    std::optional<Decoded> ready;
    bool more = false;
    {
        std::lock_guard lock(mutex_);
#ifdef RUNWAY_DECODE_IN_TURNS
        if (decoded_.empty() && !wanted_.empty()) {
            decoded_.push_back(Decode(root_, wanted_.front()));
            wanted_.pop_front();
        }
#endif
        if (!decoded_.empty()) {
            ready = std::move(decoded_.front());
            decoded_.erase(decoded_.begin());
        }
        more = working_ || !wanted_.empty() || !decoded_.empty();
    }
    // Drawn already, which decoded it then, or a name given twice.
    if (ready && !textures_.contains(ready->name)) Fill(textures_[ready->name], *ready);
    return ready || more;
}

void TextureCache::Upload(Entry& entry, const std::uint8_t* premultipliedRgba, int width, int height) {
    entry.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, entry.texture.Get());
    // Rows are packed without padding: a width of 3 gives 12 bytes, which an alignment of 8 would
    // read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
    // The default minifying filter needs mipmaps, and without them the texture would be incomplete
    // until For makes some.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace engine::gles

namespace engine {

// The names function runs on the new thread too, so it must not rely on the caller's thread, and
// what it captures must outlive the task. Dropping the result early waits for the task to end, as
// a future from std::async does.
std::shared_ptr<PicturesAhead> ReadPicturesAhead(const std::string& contentRoot, std::function<std::vector<std::string>()> names) {
    auto ahead = std::make_shared<PicturesAhead>();
    ahead->decoded = std::async(std::launch::async, [root = std::filesystem::path(contentRoot), names = std::move(names)] {
        std::vector<gles::TextureCache::Decoded> decoded;
        for (const std::string& name : names()) decoded.push_back(gles::TextureCache::Decode(root, name));
        return decoded;
    });
    return ahead;
}

} // namespace engine
