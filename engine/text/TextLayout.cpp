/*
 * Breaks text into lines that fit a rectangle and gives each letter a pen position on its
 * baseline. LayOutText has WrapLines split and measure the lines, then walks them top to bottom,
 * using the stored widths to align each one. Both steps take their numbers from one Measure, so
 * wrapping and placement agree on how wide a line is. TextWidth uses the same measure for a single
 * unwrapped run.
 */
#include "engine/text/TextLayout.h"

#include <cmath>
#include <utility>

#include "engine/assets/AssetDB.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

constexpr float kAverageLetterEm = 0.62f; // DejaVu Sans Bold, mixed text

// Advances at one em size, kerned against the letter before (0: none).
class Measure {
public:
    // scale_ turns font units into sizes at the reference em, and k_ takes those to the requested
    // pixel size, so widths grow in proportion to pixelSize.
    Measure(const Font& font, float pixelSize) : font_(font), scale_(font.ScaleForEm(kReferenceEm)), k_(pixelSize / kReferenceEm) {}

    // Equals Kern plus Plain for the same pair. LayOutText moves its pen by those two separately,
    // so a change here must be made there too, or line widths stop matching the drawn letters.
    float Advance(std::uint32_t previous, std::uint32_t cp) const {
        const int glyph = font_.Glyph(cp);
        const float kern = previous ? static_cast<float>(font_.Kern(font_.Glyph(previous), glyph)) * scale_ : 0.0f;
        return (static_cast<float>(font_.Advance(glyph)) * scale_ + kern) * k_;
    }
    float Kern(std::uint32_t previous, std::uint32_t cp) const {
        return static_cast<float>(font_.Kern(font_.Glyph(previous), font_.Glyph(cp))) * scale_ * k_;
    }
    float Plain(std::uint32_t cp) const { return static_cast<float>(font_.Advance(font_.Glyph(cp))) * scale_ * k_; }
    float Units(int value) const { return static_cast<float>(value) * scale_; }
    float K() const { return k_; }

private:
    const Font& font_;
    float scale_, k_;
};

struct Line {
    std::vector<std::uint32_t> text;
    float width = 0.0f;
};

std::vector<Line> WrapLines(const Measure& measure, const std::string& utf8, float maxWidth) {
    const auto wordWidth = [&](const std::vector<std::uint32_t>& word, std::uint32_t before) {
        float width = 0.0f;
        for (std::uint32_t cp : word) width += measure.Advance(std::exchange(before, cp), cp);
        return width;
    };
    // There is at least one line from the start, so lines.back() is valid and empty text still
    // yields one empty line.
    std::vector<Line> lines(1);
    const auto append = [&](const std::vector<std::uint32_t>& word) {
        Line& line = lines.back();
        const std::uint32_t last = line.text.empty() ? 0 : line.text.back();
        const float space = line.text.empty() ? 0.0f : measure.Advance(last, ' ');
        const float width = wordWidth(word, ' ');
        // The joining space counts towards the fit. With maxWidth 100, a line of 60, a space of 5
        // and a word of 35 just fit; a word of 36 goes to the next line.
        if (!line.text.empty() && line.width + space + width <= maxWidth) {
            line.width += space + width;
            line.text.push_back(' ');
            line.text.insert(line.text.end(), word.begin(), word.end());
            return;
        }
        // An empty current line, as at the start or after a newline, is used as it is, so no stray
        // blank line appears.
        if (!line.text.empty()) lines.emplace_back();
        for (std::uint32_t cp : word) { // letter by letter: only a word too wide for a line breaks
            float step = measure.Advance(lines.back().text.empty() ? 0 : lines.back().text.back(), cp);
            // A line takes its first letter even when that alone is wider than maxWidth; without
            // the empty check a very narrow rectangle would produce empty lines.
            if (!lines.back().text.empty() && lines.back().width + step > maxWidth) {
                lines.emplace_back();
                // Measured again without kerning, since the letter now opens a line.
                step = measure.Advance(0, cp);
            }
            lines.back().width += step;
            lines.back().text.push_back(cp);
        }
    };
    std::vector<std::uint32_t> word;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == ' ' || cp == '\n' || cp == '\t') {
            // Words are flushed only when non-empty, so runs of spaces collapse to one and leading
            // or trailing ones vanish. Each newline still adds a line, so two in a row leave a
            // blank one.
            if (!word.empty()) append(word);
            word.clear();
            if (cp == '\n') lines.emplace_back();
            continue;
        }
        if (cp == '\r') continue;
        word.push_back(cp);
    }
    if (!word.empty()) append(word);
    return lines;
}

} // namespace

std::vector<PlacedGlyph> LayOutText(const Font& font, const std::string& utf8, float pixelSize, glm::vec2 rectMin, glm::vec2 rectMax,
                                    TextAlignment alignment) {
    std::vector<PlacedGlyph> placed;
    if (pixelSize <= 0.0f) return placed;
    const Measure measure(font, pixelSize);
    // A rectangle with no width means no wrapping; only newlines break the text then.
    const float maxWidth = rectMax.x - rectMin.x > 0.0f ? rectMax.x - rectMin.x : 1e30f;
    const std::vector<Line> lines = WrapLines(measure, utf8, maxWidth);

    const float k = measure.K();
    const float ascent = measure.Units(font.Ascent()), descent = measure.Units(font.Descent());
    const float lineGap = measure.Units(font.LineGap());
    // The alignment value counts row by row: 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, which is
    // right and middle.
    const int column = static_cast<int>(alignment) % 3; // left, centre, right
    const int row = static_cast<int>(alignment) / 3;    // top, middle, bottom
    const float lineHeight = (ascent - descent + lineGap) * k;
    // The line gap counts between lines but not after the last one. WrapLines returns at least one
    // line, so size() - 1 cannot wrap around.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + (ascent - descent) * k;
    const float rectHeight = rectMax.y - rectMin.y;
    float top = rectMin.y + (row == 0 ? 0.0f : row == 1 ? (rectHeight - blockHeight) * 0.5f : rectHeight - blockHeight);
    for (const Line& line : lines) {
        const float baseline = std::round(top + ascent * k);
        // Taken from the real rectangle, not maxWidth, and negative when the line is wider. With
        // zero width and a line of 40, centring starts the pen 20 left of rectMin.x, so the text
        // is centred on that point.
        const float free = rectMax.x - rectMin.x - line.width;
        // Only the line's start and baseline snap to whole pixels; later letters keep their
        // fractions, so rounding errors do not add up along the line.
        float pen = std::round(rectMin.x + (column == 0 ? 0.0f : column == 1 ? free * 0.5f : free));
        std::uint32_t previous = 0;
        for (std::uint32_t cp : line.text) {
            // Kerning moves the pen before the letter is placed, because it shifts this letter and
            // not the one before.
            if (previous) pen += measure.Kern(previous, cp);
            placed.push_back({cp, {pen, baseline}});
            pen += measure.Plain(cp);
            previous = cp;
        }
        top += lineHeight;
    }
    return placed;
}

float TextWidth(const std::string& utf8, float fontSize) {
    const std::vector<std::uint32_t> text = DecodeUtf8(utf8);
    const auto font = Font::ForContent(AssetDB::HasCurrent() ? AssetDB::Current().Root() : std::filesystem::path());
    // Without a font the width is an estimate from the letter count: 10 code points at size 20
    // give 10 * 20 * 0.62 = 124.
    if (!font) return static_cast<float>(text.size()) * fontSize * kAverageLetterEm;
    const Measure measure(*font, fontSize);
    float width = 0.0f;
    std::uint32_t previous = 0;
    // exchange passes on the old previous and stores cp for the next round; the first letter sees
    // 0 and gets no kerning.
    for (std::uint32_t cp : text) width += measure.Advance(std::exchange(previous, cp), cp);
    return width;
}

} // namespace engine
