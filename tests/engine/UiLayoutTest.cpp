/*
 * Checks the arithmetic that turns anchors, pivots, scales and screen shapes into rectangles. The
 * tests put a Canvas on a root object, add rectangles below it, and compare WorldRect or the
 * canvas conversions with numbers worked out by hand. Canvas units run up from the bottom-left
 * corner, while screen pixels run down from the top-left. Where no screen size is set, the
 * expected numbers assume the 1080 by 1920 reference canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/engine/UiTestSupport.h"

namespace engine::ui_test {
namespace {

// Compares within a thousandth of a unit, as scaling leaves rounding errors, and prints the label
// so that a failure names its table row.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max, const std::string& label) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << label;
}

TEST(UiLayout, AnchorsPivotAndSizeOnTheReferenceCanvas) {
    struct Case {
        const char* label;
        RectSpec spec;
        glm::vec2 min, max;
    };
    // The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at
    // its share of the anchor span plus the offset. For "top bar" that is 1080 + 0 wide and 0 +
    // 150 high, with the pivot at (540, 1920), so y runs from 1770 to 1920. For "stretched with
    // margins" it is 1080 - 40 by 1920 - 40, leaving 20 on each side.
    const Case cases[] = {
        {"centred point anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 910}, {640, 1010}},
        {"bottom-left, offset", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20}, {110, 70}},
        {"top-right, inset", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, {970, 1810}, {1070, 1910}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {20, 20}, {1060, 1900}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}}, {0, 1770}, {1080, 1920}},
        {"top-left pivot at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}}, {540, 860}, {640, 960}},
        {"stretched and moved", {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -30}, {0, 0}}, {30, -30}, {570, 930}},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        GameObject* root = ui.world().CreateObject("UI");
        root->AddComponent<Canvas>();
        auto* rt = AddRect(ui.world().CreateObject("Item", root), c.spec);
        ExpectRect(rt->WorldRect(), c.min, c.max, c.label);
    }
}

// Children lay out in their parent's rectangle; an object without a RectTransform passes its
// parent's through; a scale applies about the pivot to the object and everything below it.
TEST(UiLayout, NestingAndScaleAboutThePivot) {
    struct Case {
        const char* label;
        glm::vec2 panelPivot;
        float panelScale;
        float holderScale; // on the plain object between panel and child: not a UI object, ignored
        glm::vec2 panelMin, panelMax, childMin, childMax;
    };
    // The unscaled panel is 400 square around (540, 960) and the child is its bottom-left quarter,
    // 200 square. Halving about the centre pulls the corner in to (440, 860); halving about the
    // corner keeps (340, 760) fixed and brings the top right down to (540, 960).
    const Case cases[] = {
        {"unscaled", {0.5f, 0.5f}, 1.0f, 1.0f, {340, 760}, {740, 1160}, {340, 760}, {540, 960}},
        {"halved about the centre", {0.5f, 0.5f}, 0.5f, 1.0f, {440, 860}, {640, 1060}, {440, 860}, {540, 960}},
        {"halved about the corner", {0, 0}, 0.5f, 1.0f, {340, 760}, {540, 960}, {340, 760}, {440, 860}},
        {"plain holder's scale ignored", {0.5f, 0.5f}, 1.0f, 3.0f, {340, 760}, {740, 1160}, {340, 760}, {540, 960}},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        GameObject* root = ui.world().CreateObject("UI");
        root->AddComponent<Canvas>();
        GameObject* panel = ui.world().CreateObject("Panel", root);
        // For a pivot of (0, 0) the offset set below is (0 - 0.5) * 400 = -200 on both axes, which
        // puts the pivot at (340, 760), the panel's unscaled corner.
        auto* panelRect = AddRect(panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, c.panelPivot, {0, 0}, {400, 400}});
        // Keep the panel over the same spot whatever its pivot, so the scale alone moves it.
        panelRect->anchoredPosition = (c.panelPivot - glm::vec2(0.5f)) * 400.0f;
        panel->transform.localScale = glm::vec3(c.panelScale);
        GameObject* holder = ui.world().CreateObject("Holder", panel);
        holder->transform.localScale = glm::vec3(c.holderScale);
        auto* child = AddRect(ui.world().CreateObject("Child", holder), {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        ExpectRect(panelRect->WorldRect(), c.panelMin, c.panelMax, std::string(c.label) + " panel");
        ExpectRect(child->WorldRect(), c.childMin, c.childMax, std::string(c.label) + " child");
        // LocalRect leaves scales out, so one expected rectangle serves every row, including those
        // where WorldRect is halved.
        ExpectRect(child->LocalRect(), {340, 760}, {540, 960}, std::string(c.label) + " child local");
    }
}

TEST(UiLayout, CanvasScalesScreensOfAnyShape) {
    struct Case {
        const char* label;
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 size;
    };
    // match blends the width ratio and the height ratio by powers, not by a plain average. For
    // 1080 by 2340 the ratios are 1 and 1.21875; at 0.5 the scale is the square root of their
    // product, about 1.10397, where an average would give 1.109375. The canvas size is the screen
    // divided by the scale: 1080 / 1.10397 is about 978.29.
    const Case cases[] = {
        {"reference", {1080, 1920}, 0.5f, 1.0f, {1080, 1920}},
        {"half size", {540, 960}, 0.5f, 0.5f, {1080, 1920}},
        {"tall phone, fit width", {1080, 2340}, 0.0f, 1.0f, {1080, 2340}},
        {"tall phone, fit height", {1080, 2340}, 1.0f, 2340.0f / 1920.0f, {886.1538f, 1920}},
        {"tall phone, balanced", {1080, 2340}, 0.5f, 1.1039701f, {978.2873f, 2119.6221f}},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        auto* canvas = ui.world().CreateObject("UI")->AddComponent<Canvas>();
        canvas->match = c.match;
        canvas->SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.label;
        EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2f) << c.label;
        EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2f) << c.label;

        // Window pixels run from the top-left corner down; canvas units from the bottom-left up.
        const glm::vec2 topLeft = canvas->ScreenToCanvas({0, 0});
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f) << c.label;
        EXPECT_NEAR(topLeft.y, canvas->Size().y, 1e-2f) << c.label;
        // Converting there and back must return the starting pixel, which catches a y flip or
        // scale applied in one direction only.
        const glm::vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas({123, 456}));
        EXPECT_NEAR(back.x, 123.0f, 1e-3f) << c.label;
        EXPECT_NEAR(back.y, 456.0f, 1e-3f) << c.label;
    }
}

TEST(UiLayout, AnchoredCornersFollowTheScreenShape) {
    UiWorld ui;
    GameObject* root = ui.world().CreateObject("UI");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->match = 0.0f;
    canvas->SetScreenSize({1080, 2340});
    auto* corner = AddRect(ui.world().CreateObject("Corner", root), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    ExpectRect(corner->WorldRect(), {980, 2240}, {1080, 2340}, "top-right corner");
    // Fitting the width gives scale 1 and a canvas 2340 high. The corner's centre (1030, 2290)
    // therefore lies 2340 - 2290 = 50 pixels below the top.
    const glm::vec2 pixel = canvas->CanvasToScreen(corner->WorldRect().Center());
    EXPECT_NEAR(pixel.x, 1030.0f, 1e-3f);
    EXPECT_NEAR(pixel.y, 50.0f, 1e-3f);

    // A minimised window reports nothing; the layout keeps the last real size.
    canvas->SetScreenSize({0, 0});
    EXPECT_NEAR(canvas->Size().y, 2340.0f, 1e-3f);
}

// The device's own bands (in screen pixels) and a banner's (in canvas units) keep the layout
// clear; where both lie at one edge the wider wins.
TEST(UiLayout, SafeInsetsAndBannerBandsKeepCornersClear) {
    struct Case {
        const char* label;
        glm::vec2 safePixels, bannerUnits; // bottom, top
        float wantBottom, wantTop;         // canvas units at a scale factor of 0.5
    };
    // Safe insets are divided by the scale factor of 0.5 before the two bands are compared: 68
    // pixels become 136 units and lose to a banner of 160, while 100 pixels become 200 and beat
    // one of 60. The bands are not added together.
    const Case cases[] = {
        {"no bands", {0, 0}, {0, 0}, 0, 0},
        {"notch and home indicator", {68, 94}, {0, 0}, 136, 188},
        {"a banner wider than the indicator", {68, 0}, {160, 0}, 160, 0},
        {"the indicator wider than a banner", {100, 0}, {60, 0}, 200, 0},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        GameObject* root = ui.world().CreateObject("UI");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->match = 0.0f;
        // 540 / 1080 gives the factor 0.5, and 1170 / 0.5 the canvas height of 2340 that the top
        // check counts from.
        canvas->SetScreenSize({540, 1170});
        canvas->SetSafeInsets(c.safePixels.x, c.safePixels.y);
        canvas->SetReservedEdges(c.bannerUnits.x, c.bannerUnits.y);
        // Both strips are anchored flush to their edge with no offset, so their outer sides show
        // exactly where the usable area begins and ends.
        auto* top = AddRect(ui.world().CreateObject("Top", root), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
        auto* bottom = AddRect(ui.world().CreateObject("Bottom", root), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}});
        EXPECT_NEAR(bottom->WorldRect().min.y, c.wantBottom, 1e-3f) << c.label;
        EXPECT_NEAR(top->WorldRect().max.y, 2340.0f - c.wantTop, 1e-3f) << c.label;
    }
}

} // namespace
} // namespace engine::ui_test
