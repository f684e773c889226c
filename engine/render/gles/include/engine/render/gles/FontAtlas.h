#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gles/Gl.h"
#include "engine/render/gles/LogOnce.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"

namespace engine {
class GlyphsAhead;
} // namespace engine

namespace engine::gles {

// One glyph quad in screen pixels (y down) with its place in the atlas, in atlas texels.
struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

// The UI font as signed-distance glyphs in one texture: each glyph is rasterised once, at one
// size, the first time a string needs it, and scales to any text size. The atlas also holds a
// solid block, so plain rectangles draw from the same texture as text and share its batches.
// The atlas starts small and doubles as glyphs fill it, so it holds what the game's texts use;
// places are in texels, which stay put when it grows, and TexelSize turns them into UVs.
class FontAtlas {
public:
    // Reads the font from <content>/fonts; without one, text is not drawn and that is logged once.
    // With `ahead` (ReadGlyphsAhead) the font and the glyphs made there come from it instead.
    FontAtlas(const std::filesystem::path& contentRoot, LogOnce& log, std::shared_ptr<GlyphsAhead> ahead = nullptr);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool HasFont() const { return font_ != nullptr; }
    GLuint Texture() const { return texture_.Get(); }
    glm::vec2 SolidTexel() const { return solidTexel_; }
    // One texel as a UV step, for the size the atlas has after Upload.
    glm::vec2 TexelSize() const { return 1.0f / glm::vec2(size_); }
    glm::ivec2 Size() const { return size_; }

    // The glyphs of text laid out in a pixel rectangle (see LayOutText), kept until the text or
    // its box changes; the list holds until the next call.
    const std::vector<GlyphQuad>& Layout(const std::string& utf8, float pixelSize, glm::vec2 rectMin, glm::vec2 rectMax,
                                         TextAlignment alignment);

    // Sends glyphs added since the last call to the texture (the whole of it after it grew).
    void Upload();
    // Bakes a few more of the printable ASCII characters ahead of the texts that need them (a
    // popup full of new letters would wait for each); false once all are in.
    bool PrepareStep();

private:
    struct Glyph {
        glm::vec2 offset{0.0f}; // of the bitmap's top-left from the pen, at the bake size
        glm::vec2 size{0.0f};   // bitmap pixels
        glm::vec2 texelMin{0.0f}, texelMax{0.0f};
    };

    const Glyph& Find(int glyph);
    bool Place(int width, int height, glm::ivec2& at);
    bool Grow();

    LogOnce& log_;
    std::shared_ptr<const Font> font_;
    std::unordered_map<int, Glyph> glyphs_;           // by the font's glyph index
    std::shared_ptr<GlyphsAhead> ahead_;              // until the first glyph is asked for
    std::unordered_map<int, GlyphField> madeAhead_;   // fields not placed yet, by glyph index
    TextLayoutCache<std::vector<GlyphQuad>> layouts_; // glyphs never move in the atlas, which grows only down and right
    glm::ivec2 size_;
    std::vector<unsigned char> pixels_; // size_.x by size_.y
    glm::ivec2 shelf_{0};               // next free spot on the current shelf
    int shelfHeight_ = 0;
    int dirtyFrom_ = 0, dirtyTo_ = 0; // rows changed since the last upload
    glm::ivec2 textureSize_{0};       // what the texture was last given
    GlTexture texture_;
    glm::vec2 solidTexel_{0.0f};
    char32_t nextToBake_ = U' ';
};

} // namespace engine::gles

namespace engine {

class GlyphsAhead {
public:
    std::future<std::shared_ptr<const Font>> font;           // ready before the glyphs
    std::future<std::unordered_map<int, GlyphField>> fields; // by glyph index
};

} // namespace engine
