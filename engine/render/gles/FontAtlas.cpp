#include "engine/render/gles/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/ui/UiFont.h"

namespace engine::gles {
namespace {

constexpr int kAtlasSize = 1024;
constexpr float kBakeEm = 48.0f; // pixels per em the glyphs are rasterised at
constexpr int kPadding = 6;      // distance-field pixels around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr int kSolid = 4;        // the solid block in the corner
constexpr std::uint32_t kReplacement = '?';

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

struct FontAtlas::FontInfo {
    stbtt_fontinfo info;
};

FontAtlas::FontAtlas(const std::filesystem::path& contentRoot, LogOnce& log)
    : log_(log), font_(std::make_unique<FontInfo>()), pixels_(kAtlasSize * kAtlasSize, 0) {
    const std::vector<std::filesystem::path> candidates = UiFontCandidates(contentRoot);
    for (const auto& path : candidates) {
        fontData_ = ReadFile(path);
        if (!fontData_.empty() && stbtt_InitFont(&font_->info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
            break;
        fontData_.clear();
    }
    if (fontData_.empty()) {
        std::string looked;
        for (const auto& path : candidates) looked += " " + path.string();
        log_.Error("font", "no UI font found (looked at" + looked + "); install fonts-dejavu-core. Text is not drawn");
    } else {
        bakeScale_ = stbtt_ScaleForMappingEmToPixels(&font_->info, kBakeEm);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
        ascent_ = static_cast<float>(ascent) * bakeScale_;
        descent_ = static_cast<float>(descent) * bakeScale_;
        lineGap_ = static_cast<float>(gap) * bakeScale_;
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

const FontAtlas::Glyph& FontAtlas::Find(std::uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint));
    if (index == 0 && codepoint != kReplacement) return glyphs_[codepoint] = Find(kReplacement);
    Glyph glyph;
    glyph.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * bakeScale_;
    int width = 0, height = 0, x = 0, y = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font_->info, bakeScale_, index, kPadding, kOnEdge,
                                           static_cast<float>(kOnEdge) / kPadding, &width, &height, &x, &y);
    glm::ivec2 at{0};
    if (sdf && Place(width, height, at)) {
        for (int row = 0; row < height; ++row)
            std::copy_n(sdf + row * width, width, pixels_.begin() + (at.y + row) * kAtlasSize + at.x);
        glyph.offset = {static_cast<float>(x), static_cast<float>(y)};
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
        glyph.uvMin = glm::vec2(at) / static_cast<float>(kAtlasSize);
        glyph.uvMax = glm::vec2(at + glm::ivec2(width, height)) / static_cast<float>(kAtlasSize);
        dirty_ = true;
    } else if (sdf) {
        log_.Warning("atlas-full", "the glyph atlas is full; further new characters are not drawn");
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_[codepoint] = glyph;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::string& utf8, float pixelSize, glm::vec2 rectMin, glm::vec2 rectMax,
                                         TextAlignment alignment) {
    std::vector<GlyphQuad> quads;
    if (!HasFont() || pixelSize <= 0.0f) return quads;
    const float k = pixelSize / kBakeEm;
    const float maxWidth = rectMax.x - rectMin.x > 0.0f ? rectMax.x - rectMin.x : 1e30f;
    struct Line {
        std::vector<std::uint32_t> text;
        float width = 0.0f;
    };
    const auto advance = [&](std::uint32_t previous, std::uint32_t cp) {
        const Glyph& g = Find(cp);
        const float kern = previous ? static_cast<float>(stbtt_GetGlyphKernAdvance(&font_->info, Find(previous).index, g.index)) * bakeScale_ : 0.0f;
        return (g.advance + kern) * k;
    };
    const auto measure = [&](const std::vector<std::uint32_t>& word, std::uint32_t before) {
        float width = 0.0f;
        for (std::uint32_t cp : word) width += advance(std::exchange(before, cp), cp);
        return width;
    };

    std::vector<Line> lines(1);
    const auto append = [&](const std::vector<std::uint32_t>& word) {
        Line& line = lines.back();
        const std::uint32_t last = line.text.empty() ? 0 : line.text.back();
        const float space = line.text.empty() ? 0.0f : advance(last, ' ');
        const float width = measure(word, ' ');
        if (!line.text.empty() && line.width + space + width <= maxWidth) {
            line.width += space + width;
            line.text.push_back(' ');
            line.text.insert(line.text.end(), word.begin(), word.end());
            return;
        }
        if (!line.text.empty()) lines.emplace_back();
        for (std::uint32_t cp : word) { // letter by letter: only a word too wide for a line breaks
            float step = advance(lines.back().text.empty() ? 0 : lines.back().text.back(), cp);
            if (!lines.back().text.empty() && lines.back().width + step > maxWidth) {
                lines.emplace_back();
                step = advance(0, cp);
            }
            lines.back().width += step;
            lines.back().text.push_back(cp);
        }
    };
    std::vector<std::uint32_t> word;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == ' ' || cp == '\n' || cp == '\t') {
            if (!word.empty()) append(word);
            word.clear();
            if (cp == '\n') lines.emplace_back();
            continue;
        }
        if (cp == '\r') continue;
        word.push_back(cp);
    }
    if (!word.empty()) append(word);

    const int column = static_cast<int>(alignment) % 3; // left, centre, right
    const int row = static_cast<int>(alignment) / 3;    // top, middle, bottom
    const float lineHeight = (ascent_ - descent_ + lineGap_) * k;
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + (ascent_ - descent_) * k;
    const float rectHeight = rectMax.y - rectMin.y;
    float top = rectMin.y + (row == 0 ? 0.0f : row == 1 ? (rectHeight - blockHeight) * 0.5f : rectHeight - blockHeight);
    for (const Line& line : lines) {
        const float baseline = std::round(top + ascent_ * k);
        const float free = rectMax.x - rectMin.x - line.width;
        float pen = std::round(rectMin.x + (column == 0 ? 0.0f : column == 1 ? free * 0.5f : free));
        std::uint32_t previous = 0;
        for (std::uint32_t cp : line.text) {
            if (previous) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font_->info, Find(previous).index, Find(cp).index)) * bakeScale_ * k;
            const Glyph& g = Find(cp);
            if (g.size.x > 0.0f) {
                const glm::vec2 min{pen + g.offset.x * k, baseline + g.offset.y * k};
                quads.push_back({min, min + g.size * k, g.uvMin, g.uvMax});
            }
            pen += g.advance * k;
            previous = cp;
        }
        top += lineHeight;
    }
    return quads;
}

void FontAtlas::Upload() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
}

} // namespace engine::gles
