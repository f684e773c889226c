/*
 * Measures text with the UI font and supplies the UTF-8 decoding and font search paths for it.
 * TextWidth decodes the string, gets the font cached for the current content folder and adds up
 * glyph advances and kerning, or estimates the width when no font loads.
 */
#include "engine/ui/UiFont.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/assets/AssetDB.h"

namespace engine {
namespace {

constexpr float kAverageLetterEm = 0.62f; // DejaVu Sans Bold, mixed text

struct Font {
    std::filesystem::path root;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

// The font of the current content folder, read once per folder.
const Font* CurrentFont() {
    static std::unique_ptr<Font> font;
    const std::filesystem::path root = AssetDB::HasCurrent() ? AssetDB::Current().Root() : std::filesystem::path();
    // A failed search is cached too: empty data means no font was found for this folder, and it is
    // not tried again until the folder changes.
    if (font && font->root == root) return font->data.empty() ? nullptr : font.get();
    font = std::make_unique<Font>();
    font->root = root;
    for (const auto& path : UiFontCandidates(root)) {
        std::ifstream in(path, std::ios::binary);
        font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty. The font info keeps a pointer into data, so
        // the buffer must stay unchanged while the font is in use.
        if (!font->data.empty() &&
            stbtt_InitFont(&font->info, font->data.data(), stbtt_GetFontOffsetForIndex(font->data.data(), 0)))
            return font.get();
        font->data.clear();
    }
    return nullptr;
}

} // namespace

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        std::uint32_t cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still read.
        i += valid ? length : 1;
    }
    return out;
}

std::vector<std::filesystem::path> UiFontCandidates(const std::filesystem::path& contentRoot) {
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    return {contentRoot / "fonts" / "DejaVuSans-Bold.ttf", contentRoot / "fonts" / "DejaVuSans.ttf",
            system / "DejaVuSans-Bold.ttf", system / "DejaVuSans.ttf"};
}

float TextWidth(const std::string& utf8, float fontSize) {
    const std::vector<std::uint32_t> text = DecodeUtf8(utf8);
    const Font* font = CurrentFont();
    // Ten code points at size 20 give 10 * 20 * 0.62 = 124.
    if (!font) return static_cast<float>(text.size()) * fontSize * kAverageLetterEm;
    const float scale = stbtt_ScaleForMappingEmToPixels(&font->info, fontSize);
    float width = 0.0f;
    int previous = 0;
    for (std::uint32_t cp : text) {
        const int glyph = stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font->info, glyph, &advance, &bearing);
        // Kerning needs a pair, so it is skipped for the first glyph and after a character the
        // font lacks, whose glyph index is 0.
        if (previous) width += static_cast<float>(stbtt_GetGlyphKernAdvance(&font->info, previous, glyph)) * scale;
        width += static_cast<float>(advance) * scale;
        previous = glyph;
    }
    return width;
}

} // namespace engine
