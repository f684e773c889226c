/*
 * Turns UTF-8 into code points and a font file into glyph metrics and distance-field bitmaps, with
 * stb_truetype doing the parsing. ForContent reads the candidate files in order, keeps the first
 * that parses in function statics and hands out shared pointers to it. Callers map a code point
 * through Glyph first, because the metric and bitmap calls take the glyph index it returns.
 */
#include "engine/text/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <fstream>

namespace engine {

struct Font::Parsed {
    // stbtt_InitFont keeps a pointer into these bytes instead of copying them, so they must live
    // as long as info and not be resized after it.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// In one read: the font is read when the first text is measured, in the middle of a frame.
void ReadWhole(const std::filesystem::path& path, std::vector<unsigned char>& data) {
    data.clear();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0) return;
    std::ifstream in(path, std::ios::binary);
    data.resize(static_cast<size_t>(size));
    // A short read empties the buffer too, so the caller's empty() test covers a missing, empty or
    // partly read file.
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) data.clear();
}

} // namespace

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length and its low bits start the code point. For C3 A9, C3 >> 5
        // is 6, so length is 2 and cp starts at 3; A9 adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        std::uint32_t cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        // A sequence cut off by the end of the text fails here, before the loop could index past
        // it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a valid character right behind a
        // bad lead byte is still decoded.
        i += valid ? length : 1;
    }
    return out;
}

std::vector<std::filesystem::path> UiFontCandidates(const std::filesystem::path& contentRoot) {
    return {contentRoot / "fonts" / "DejaVuSans-Bold.ttf"};
}

std::shared_ptr<const Font> Font::ForContent(const std::filesystem::path& contentRoot) {
    // One folder at a time: a session reads one content folder.
    static std::filesystem::path cachedRoot;
    static std::shared_ptr<const Font> cached;
    // Remembers failure as well: a folder without a usable font returns null on later calls
    // without touching the disk.
    static bool looked = false;
    if (looked && cachedRoot == contentRoot) return cached;
    looked = true;
    cachedRoot = contentRoot;
    cached.reset();
    for (const auto& path : UiFontCandidates(contentRoot)) {
        auto parsed = std::make_unique<Parsed>();
        ReadWhole(path, parsed->data);
        if (!parsed->data.empty() &&
            stbtt_InitFont(&parsed->info, parsed->data.data(), stbtt_GetFontOffsetForIndex(parsed->data.data(), 0))) {
            cached = std::shared_ptr<const Font>(new Font(std::move(parsed)));
            break;
        }
    }
    return cached;
}

Font::Font(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {
    stbtt_GetFontVMetrics(&parsed_->info, &ascent_, &descent_, &lineGap_);
}

// Defined here because unique_ptr needs the complete Parsed to delete it.
Font::~Font() = default;

float Font::ScaleForEm(float pixelsPerEm) const { return stbtt_ScaleForMappingEmToPixels(&parsed_->info, pixelsPerEm); }

int Font::Glyph(std::uint32_t codepoint) const {
    const int index = stbtt_FindGlyphIndex(&parsed_->info, static_cast<int>(codepoint));
    // Index 0 is the font's missing-glyph entry.
    return index != 0 ? index : stbtt_FindGlyphIndex(&parsed_->info, '?');
}

int Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&parsed_->info, glyph, &advance, &bearing);
    return advance;
}

int Font::Kern(int previous, int glyph) const { return stbtt_GetGlyphKernAdvance(&parsed_->info, previous, glyph); }

GlyphField Font::DistanceField(int glyph, float scale, int padding, unsigned char onEdge, float perPixel) const {
    GlyphField field;
    unsigned char* sdf = stbtt_GetGlyphSDF(&parsed_->info, scale, glyph, padding, onEdge, perPixel, &field.width, &field.height,
                                           &field.offsetX, &field.offsetY);
    if (!sdf) return {};
    // The bitmap is copied so stb's own allocation can be released here and the field owns its
    // pixels.
    field.pixels.assign(sdf, sdf + static_cast<size_t>(field.width) * static_cast<size_t>(field.height));
    stbtt_FreeSDF(sdf, nullptr);
    return field;
}

} // namespace engine
