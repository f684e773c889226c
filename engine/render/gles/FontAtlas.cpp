#include "engine/render/gles/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextLayout.h"

namespace engine::gles {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 6;      // distance-field pixels around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr int kSolid = 4;        // the solid block in the corner

} // namespace

FontAtlas::FontAtlas(const std::filesystem::path& contentRoot, LogOnce& log)
    : log_(log), font_(Font::ForContent(contentRoot)), pixels_(kAtlasSize * kAtlasSize, 0) {
    if (!font_) {
        std::string looked;
        for (const auto& path : UiFontCandidates(contentRoot)) looked += " " + path.string();
        log_.Error("font", "no UI font found (looked at" + looked + "). Text is not drawn");
    } else {
        bakeScale_ = font_->ScaleForEm(kReferenceEm);
    }
    for (int y = 0; y < kSolid; ++y)
        for (int x = 0; x < kSolid; ++x) pixels_[y * kAtlasSize + x] = 255;
    solidUv_ = glm::vec2(kSolid * 0.5f / kAtlasSize);
    shelf_ = {kSolid + 1, 0};
    texture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Upload();
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::Place(int width, int height, glm::ivec2& at) {
    if (shelf_.x + width + 1 > kAtlasSize) {
        shelf_ = {0, shelf_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    if (shelf_.y + height > kAtlasSize || width + 1 > kAtlasSize) return false;
    at = shelf_;
    shelf_.x += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Find(int index) {
    if (auto it = glyphs_.find(index); it != glyphs_.end()) return it->second;
    Glyph glyph;
    const GlyphField sdf = font_->DistanceField(index, bakeScale_, kPadding, kOnEdge, static_cast<float>(kOnEdge) / kPadding);
    glm::ivec2 at{0};
    if (!sdf.pixels.empty() && Place(sdf.width, sdf.height, at)) {
        for (int row = 0; row < sdf.height; ++row)
            std::copy_n(sdf.pixels.begin() + row * sdf.width, sdf.width, pixels_.begin() + (at.y + row) * kAtlasSize + at.x);
        glyph.offset = {static_cast<float>(sdf.offsetX), static_cast<float>(sdf.offsetY)};
        glyph.size = {static_cast<float>(sdf.width), static_cast<float>(sdf.height)};
        glyph.uvMin = glm::vec2(at) / static_cast<float>(kAtlasSize);
        glyph.uvMax = glm::vec2(at + glm::ivec2(sdf.width, sdf.height)) / static_cast<float>(kAtlasSize);
        dirty_ = true;
    } else if (!sdf.pixels.empty()) {
        log_.Warning("atlas-full", "the glyph atlas is full; further new characters are not drawn");
    }
    return glyphs_[index] = glyph;
}

const std::vector<GlyphQuad>& FontAtlas::Layout(const std::string& utf8, float pixelSize, glm::vec2 rectMin,
                                                glm::vec2 rectMax, TextAlignment alignment) {
    static const std::vector<GlyphQuad> none;
    if (!HasFont()) return none;
    return layouts_.Get(utf8, pixelSize, rectMin, rectMax, alignment, [&] {
        std::vector<GlyphQuad> quads;
        const float k = pixelSize / kReferenceEm;
        for (const PlacedGlyph& placed : LayOutText(*font_, utf8, pixelSize, rectMin, rectMax, alignment)) {
            const Glyph& g = Find(font_->Glyph(placed.codepoint));
            if (g.size.x <= 0.0f) continue;
            const glm::vec2 min{placed.pen.x + g.offset.x * k, placed.pen.y + g.offset.y * k};
            quads.push_back({min, min + g.size * k, g.uvMin, g.uvMax});
        }
        return quads;
    });
}

void FontAtlas::Upload() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
}

} // namespace engine::gles
