// The layout the screen draws is the one the UI measures with, headless or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDB.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Lays out text with the font from the shipped content, so the expected widths are measured rather
// than written as fixed numbers.
class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        font = Font::ForContent(RUNWAY_CONTENT_DIR);
        ASSERT_TRUE(font) << "the content ships the UI font in fonts/";
    }
    // The rectangle starts at the origin, so a glyph's pen.x is its distance from the left edge.
    std::vector<PlacedGlyph> Lay(const std::string& text, float width, TextAlignment alignment = TextAlignment::TopLeft) {
        return LayOutText(*font, text, 32.0f, {0.0f, 0.0f}, {width, 400.0f}, alignment);
    }
    // Glyphs of one line share the same pen.y, so the number of distinct values is the number of
    // lines that hold a glyph.
    static std::set<float> Baselines(const std::vector<PlacedGlyph>& glyphs) {
        std::set<float> lines;
        for (const auto& g : glyphs) lines.insert(g.pen.y);
        return lines;
    }
    AssetDB assets{RUNWAY_CONTENT_DIR}; // TextWidth measures with the current content's font
    std::shared_ptr<const Font> font;
};

TEST_F(TextLayoutTest, OneLineEndsWhereTheMeasureSaysIt) {
    const std::string text = "Wave, Ava!";
    const auto glyphs = Lay(text, 0.0f); // no width: no wrapping
    // The text is plain ASCII and each character gives one glyph, the space included.
    ASSERT_EQ(glyphs.size(), text.size());
    EXPECT_EQ(Baselines(glyphs).size(), 1u);
    // The pen marks where the last glyph starts, so adding the width of "!" gives the end of the
    // line.
    const float last = glyphs.back().pen.x + TextWidth("!", 32.0f);
    EXPECT_NEAR(last, TextWidth(text, 32.0f), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtWordsBreaksOnlyAWordTooWideAndHonoursNewlines) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
    };
    const float word = TextWidth("runway", 32.0f);
    // At 1.5 words wide one word fits per line, which makes three lines. At 2.5 both words and the
    // space fit on one. At 0.6 a single word has to be split in two. With width 0 only the newline
    // breaks, and an empty text has no glyphs and so no lines.
    for (const Case& c : std::vector<Case>{{"runway runway runway", word * 1.5f, 3},
                                           {"runway runway", word * 2.5f, 1},
                                           {"runway", word * 0.6f, 2},
                                           {"run\nway", 0.0f, 2},
                                           {"", 100.0f, 0}}) {
        const auto glyphs = Lay(c.text, c.width);
        EXPECT_EQ(Baselines(glyphs).size(), c.lines) << c.text << " in " << c.width;
        // Width 0 means no limit, so there is no edge to check against.
        if (c.width > 0.0f) {
            for (const auto& g : glyphs) EXPECT_LT(g.pen.x, c.width) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, AlignmentMovesTheLineInsideItsRect) {
    const auto left = Lay("Ava", 300.0f, TextAlignment::TopLeft);
    const auto right = Lay("Ava", 300.0f, TextAlignment::BottomRight);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(left.front().pen.x, 0.0f);
    // A line aligned right starts at the rectangle's width less its own width.
    EXPECT_NEAR(right.front().pen.x, 300.0f - TextWidth("Ava", 32.0f), 1.0f);
    EXPECT_GT(right.front().pen.y, left.front().pen.y);
}

TEST_F(TextLayoutTest, AMissingLetterTakesTheRoomOfTheStandIn) {
    // Checked once by code point and once through encoded text, so that lookup and measuring agree
    // on the question mark.
    EXPECT_EQ(font->Glyph(0x10FFFD), font->Glyph('?'));
    EXPECT_FLOAT_EQ(TextWidth("\xF4\x8F\xBF\xBD", 32.0f), TextWidth("?", 32.0f));
}

} // namespace
} // namespace engine
