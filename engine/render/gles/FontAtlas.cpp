/*
 * Keeps glyph distance fields packed in a single-channel texture and turns text into quads that
 * point into it. Layout asks Find for each glyph; Find takes a field made ahead on a worker thread
 * or makes it on the spot, and Place gives it a spot, growing the atlas if need be. All this
 * changes just the pixels in memory and widens a range of dirty rows. Upload then sends those rows
 * to GL, so it has to run after Layout or PrepareStep and before the text is drawn.
 */
#include "engine/render/gles/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine::gles {
namespace {

constexpr int kFirstSide = 256; // the loading screen's few characters fit
constexpr int kMaxSide = 1024;
constexpr int kPadding = 6; // distance-field pixels around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr int kSolid = 4; // the solid block in the corner

GlyphField MakeField(const Font& font, int glyph) {
    // The last argument is the fall per field pixel: 128 / 6 is about 21.3, so the value drops
    // from 128 on the outline to 0 just where the padding ends.
    return font.DistanceField(glyph, font.ScaleForEm(kReferenceEm), kPadding, kOnEdge, static_cast<float>(kOnEdge) / kPadding);
}

// Hands the font over as soon as it is read, then makes the fields of the text's glyphs.
std::unordered_map<int, GlyphField> MakeGlyphs(const std::filesystem::path& root, const std::function<std::string()>& text,
                                               std::promise<std::shared_ptr<const Font>>& font) {
    const std::shared_ptr<const Font> read = Font::ForContent(root);
    // Set even when the font is null, since the FontAtlas constructor blocks on this future.
    font.set_value(read);
    std::unordered_map<int, GlyphField> fields;
    if (!read) return fields;
    for (const std::uint32_t codepoint : DecodeUtf8(text())) {
        const int glyph = read->Glyph(codepoint);
        // Several codepoints can share a glyph, and emplace alone would make the field before
        // finding the duplicate.
        if (!fields.contains(glyph)) fields.emplace(glyph, MakeField(*read, glyph));
    }
    return fields;
}

} // namespace

FontAtlas::FontAtlas(const std::filesystem::path& contentRoot, LogOnce& log, std::shared_ptr<GlyphsAhead> ahead)
    : log_(log), size_(kFirstSide), pixels_(static_cast<size_t>(kFirstSide) * kFirstSide, 0) {
    if (ahead) {
        // The font comes first; the glyphs go on being made while the renderer builds its programs.
        font_ = ahead->font.get();
        ahead_ = std::move(ahead);
    } else {
        font_ = Font::ForContent(contentRoot);
    }
    if (!font_) {
        std::string looked;
        for (const auto& path : UiFontCandidates(contentRoot)) looked += " " + path.string();
        log_.Error("font", "no UI font found (looked at" + looked + "). Text is not drawn");
    }
    for (int y = 0; y < kSolid; ++y)
        for (int x = 0; x < kSolid; ++x) pixels_[y * size_.x + x] = 255;
    // The middle of the block, (2, 2): linear filtering there blends texels 1 and 2 on each axis,
    // all 255.
    solidTexel_ = glm::vec2(kSolid * 0.5f);
    shelf_ = {kSolid + 1, 0};
    shelfHeight_ = kSolid;
    dirtyTo_ = kSolid;
    texture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    // The texture has no mipmaps, and GL's default minifying filter would leave it incomplete
    // without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Upload();
}

FontAtlas::~FontAtlas() = default;

// Fills shelves from left to right with a one-texel gap. In a 256-wide atlas, a 30-wide glyph at x
// = 230 would need 261, so it opens a new shelf below. The shelf fields change only on success, so
// after Grow the loop tries the old shelf again, now perhaps wide enough.
bool FontAtlas::Place(int width, int height, glm::ivec2& at) {
    if (width + 1 > kMaxSide || height > kMaxSide) return false;
    for (;;) {
        glm::ivec2 spot = shelf_;
        int tallest = shelfHeight_;
        if (spot.x + width + 1 > size_.x) {
            spot = {0, spot.y + shelfHeight_ + 1};
            tallest = 0;
        }
        if (spot.y + height <= size_.y && spot.x + width + 1 <= size_.x) {
            at = spot;
            shelf_ = {spot.x + width + 1, spot.y};
            shelfHeight_ = std::max(tallest, height);
            return true;
        }
        if (!Grow()) return false;
    }
}

// Wider first while the shelves are short, so the shelf in use keeps filling; then taller.
bool FontAtlas::Grow() {
    // The sizes run 256x256, 512x256, 512x512, 1024x512, 1024x1024, then growth stops.
    const glm::ivec2 grown = size_.x <= size_.y && size_.x < kMaxSide ? glm::ivec2(size_.x * 2, size_.y)
                             : size_.y < kMaxSide                     ? glm::ivec2(size_.x, size_.y * 2)
                                                                      : size_;
    if (grown == size_) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(grown.x) * grown.y, 0);
    // The row stride changes, so rows are copied singly. Each texel keeps its coordinates, so
    // glyph positions already handed out stay valid.
    for (int row = 0; row < size_.y; ++row) std::copy_n(pixels_.begin() + row * size_.x, size_.x, pixels.begin() + row * grown.x);
    pixels_ = std::move(pixels);
    size_ = grown;
    dirtyFrom_ = 0;
    dirtyTo_ = size_.y;
    return true;
}

const FontAtlas::Glyph& FontAtlas::Find(int index) {
    if (auto it = glyphs_.find(index); it != glyphs_.end()) return it->second;
    Glyph glyph;
    GlyphField sdf;
    if (ahead_) {
        // Blocks until the worker is done, at the first glyph not yet in the atlas.
        madeAhead_ = ahead_->fields.get();
        ahead_.reset();
    }
    if (auto made = madeAhead_.find(index); made != madeAhead_.end()) {
        sdf = std::move(made->second);
        madeAhead_.erase(made);
    } else {
        sdf = MakeField(*font_, index);
    }
    glm::ivec2 at{0};
    // Place may replace pixels_ and size_ through Grow, so both are read only after it. A glyph
    // without pixels, or without room, is still stored below and not tried again.
    if (!sdf.pixels.empty() && Place(sdf.width, sdf.height, at)) {
        for (int row = 0; row < sdf.height; ++row)
            std::copy_n(sdf.pixels.begin() + row * sdf.width, sdf.width, pixels_.begin() + (at.y + row) * size_.x + at.x);
        glyph.offset = {static_cast<float>(sdf.offsetX), static_cast<float>(sdf.offsetY)};
        glyph.size = {static_cast<float>(sdf.width), static_cast<float>(sdf.height)};
        glyph.texelMin = glm::vec2(at);
        glyph.texelMax = glm::vec2(at + glm::ivec2(sdf.width, sdf.height));
        dirtyFrom_ = std::min(dirtyFrom_, at.y);
        dirtyTo_ = std::max(dirtyTo_, at.y + sdf.height);
    } else if (!sdf.pixels.empty()) {
        log_.Warning("atlas-full", "the glyph atlas is full; further new characters are not drawn");
    }
    return glyphs_[index] = glyph;
}

const std::vector<GlyphQuad>& FontAtlas::Layout(const std::string& utf8, float pixelSize, glm::vec2 rectMin, glm::vec2 rectMax,
                                                TextAlignment alignment) {
    static const std::vector<GlyphQuad> none;
    if (!HasFont()) return none;
    return layouts_.Get(utf8, pixelSize, rectMin, rectMax, alignment, [&] {
        std::vector<GlyphQuad> quads;
        // Fields are made at kReferenceEm; offsets and sizes scale by k, while the texel corners
        // do not.
        const float k = pixelSize / kReferenceEm;
        for (const PlacedGlyph& placed : LayOutText(*font_, utf8, pixelSize, rectMin, rectMax, alignment)) {
            const Glyph& g = Find(font_->Glyph(placed.codepoint));
            if (g.size.x <= 0.0f) continue;
            const glm::vec2 min{placed.pen.x + g.offset.x * k, placed.pen.y + g.offset.y * k};
            quads.push_back({min, min + g.size * k, g.texelMin, g.texelMax});
        }
        return quads;
    });
}

bool FontAtlas::PrepareStep() {
    constexpr int kPerStep = 12;
    if (!HasFont() || nextToBake_ > U'~') return false;
    // The last batch still returns true; the call after it returns false.
    for (int i = 0; i < kPerStep && nextToBake_ <= U'~'; ++i) Find(font_->Glyph(nextToBake_++));
    return true;
}

void FontAtlas::Upload() {
    if (dirtyFrom_ >= dirtyTo_) return;
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (textureSize_ != size_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_.x, size_.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        textureSize_ = size_;
    } else {
        // Whole rows are sent, so the source needs no row length of its own.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyFrom_, size_.x, dirtyTo_ - dirtyFrom_, GL_RED, GL_UNSIGNED_BYTE,
                        pixels_.data() + static_cast<size_t>(dirtyFrom_) * size_.x);
    }
    // An empty range that the next glyph's min and max replace: one at y = 40, 30 high, gives rows
    // 40 to 70.
    dirtyFrom_ = size_.y;
    dirtyTo_ = 0;
}

} // namespace engine::gles

namespace engine {

std::shared_ptr<GlyphsAhead> ReadGlyphsAhead(const std::string& contentRoot, std::function<std::string()> text) {
    auto ahead = std::make_shared<GlyphsAhead>();
    std::promise<std::shared_ptr<const Font>> font;
    ahead->font = font.get_future();
    // Must be launch::async: a deferred task would not start until fields is asked for, and the
    // constructor waits on font first. The text callback therefore runs on the worker thread.
    ahead->fields = std::async(std::launch::async, [root = std::filesystem::path(contentRoot), text = std::move(text),
                                                    font = std::move(font)]() mutable { return gles::MakeGlyphs(root, text, font); });
    return ahead;
}

} // namespace engine
