#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);
// Where the font is looked for: the content ships it, so every machine draws the same glyphs.
std::vector<std::filesystem::path> UiFontCandidates(const std::filesystem::path& contentRoot);

// A distance-field bitmap of one glyph; offset is its top-left from the pen.
struct GlyphField {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

// The UI font, parsed once per content folder and shared by the renderer (which draws with it)
// and the UI layer (which sizes boxes to their text, also in headless runs where nothing is
// drawn). Metrics are in the font's own units.
class Font {
public:
    // The font of that content folder (see UiFontCandidates), or null when none reads as a font.
    static std::shared_ptr<const Font> ForContent(const std::filesystem::path& contentRoot);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float ScaleForEm(float pixelsPerEm) const;
    // The glyph drawn for a code point: a missing one shows as '?'.
    int Glyph(std::uint32_t codepoint) const;
    int Advance(int glyph) const;
    int Kern(int previous, int glyph) const;
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int LineGap() const { return lineGap_; }
    // Empty when the glyph has no outline (a space).
    GlyphField DistanceField(int glyph, float scale, int padding, unsigned char onEdge, float perPixel) const;

private:
    struct Parsed;
    explicit Font(std::unique_ptr<Parsed> parsed);

    std::unique_ptr<Parsed> parsed_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace engine
