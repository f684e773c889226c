#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Text is measured at this em size and scaled, so a size gives the same layout wherever it is
// asked for (the atlas bakes its glyphs at it too).
constexpr float kReferenceEm = 48.0f;

// One glyph of laid-out text: its pen on the baseline, in pixels (y down).
struct PlacedGlyph {
    std::uint32_t codepoint = 0;
    glm::vec2 pen{0.0f};
};

// Lays text out in a pixel rectangle (top-left min, y down): words wrap at its width (a word
// wider than it breaks between letters), "\n" starts a line, and the block of lines is aligned
// inside it. pixelSize is the em size.
std::vector<PlacedGlyph> LayOutText(const Font& font, const std::string& utf8, float pixelSize, glm::vec2 rectMin, glm::vec2 rectMax,
                                    TextAlignment alignment);

// The width of one line of text at that em size, in the same units. Uses the font of the current
// content folder; without a font, an average letter width.
float TextWidth(const std::string& utf8, float fontSize);

} // namespace engine
