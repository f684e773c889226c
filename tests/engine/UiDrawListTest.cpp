// The list the UI layer hands a renderer, read without any GL: what a null or web backend gets.
#include <gtest/gtest.h>

#include <variant>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIView.h"
#include "tests/engine/UiTestSupport.h"

using namespace engine;
using ui_test::AddRect;
using ui_test::kFill;

namespace {

// A quarter of the reference canvas: one canvas unit is a quarter pixel.
constexpr glm::ivec2 kFrame{270, 480};

// Sets up a canvas with a full-size root at the frame size. The canvas and BuildScreenDrawList
// have to be given the same kFrame for the pixel numbers below to hold.
class UiDrawList : public testing::Test {
protected:
    UiDrawList() {
        root = world().CreateObject("UI");
        AddRect(root, kFill);
        root->AddComponent<Canvas>()->SetScreenSize(kFrame);
    }
    World& world() { return ui.world(); }
    // A rectangle centred at a canvas point, in canvas units.
    GameObject* Box(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent) {
        GameObject* o = world().CreateObject(name, parent);
        // Both anchors sit at the parent's bottom-left corner, so center counts from there. It
        // equals a canvas point only while the parent fills the canvas.
        AddRect(o, {{0, 0}, {0, 0}, {0.5f, 0.5f}, center, size});
        return o;
    }

    ui_test::UiWorld ui;
    GameObject* root = nullptr;
};

TEST_F(UiDrawList, ItemsComeInDrawingOrderInPixelsWithFadesAndFillsFoldedIn) {
    GameObject* popups = world().CreateObject("Popups", root); // first in the tree, drawn last
    AddRect(popups, kFill);
    root->AddComponent<UILayer>()->popupParent = popups;
    GameObject* sheet = Box("Sheet", {540, 960}, {1080, 1920}, root);
    auto* picture = sheet->AddComponent<Image>();
    picture->SetSprite("ui_panel");
    picture->fillAmount = 0.25f;
    Box("Hidden", {540, 960}, {200, 200}, sheet)->SetActive(false);
    GameObject* caption = Box("Caption", {540, 400}, {400, 100}, sheet);
    caption->AddComponent<TextLabel>()->text = "Hello";
    Box("Popup", {540, 960}, {400, 400}, popups)->AddComponent<Image>()->color = {1, 0, 0, 1};
    world().CreateObject("Stage"); // a 3D object: no item, not flat

    const ScreenDrawList list = BuildScreenDrawList(world(), kFrame);
    ASSERT_EQ(list.items.size(), 3u);
    const auto& sheetItem = std::get<SpriteDraw>(list.items[0]);
    EXPECT_EQ(sheetItem.sprite->name, "ui_panel");
    EXPECT_EQ(sheetItem.min, glm::vec2(0, 0));
    // A quarter of the 270 pixel width is 67.5; uvMax.x is cut to 0.25 as well, so the picture is
    // not squeezed.
    EXPECT_EQ(sheetItem.max, glm::vec2(270 * 0.25f, 480)) << "a fill shows the left part, uncropped";
    EXPECT_EQ(sheetItem.uvMax, glm::vec2(0.25f, 1.0f));
    const auto& text = std::get<TextRun>(list.items[1]);
    EXPECT_EQ(text.text, "Hello");
    // The caption spans x 340 to 740 and y 350 to 450 in canvas units. Its left edge is 340 / 4 =
    // 85 and its top 450 / 4 = 112.5 pixels from the bottom.
    EXPECT_EQ(text.min, glm::vec2(85, 480 - 112.5f)) << "y down from the top";
    EXPECT_FLOAT_EQ(text.pixelSize, 40.0f / 4.0f);
    const auto& popup = std::get<RectDraw>(list.items[2]);
    // The top edge is at canvas y 1160, or 290 pixels up, which is 480 - 290 = 190 from the top.
    EXPECT_EQ(popup.min, glm::vec2(85, 190));
    ASSERT_EQ(list.flatTrees.size(), 1u);
    EXPECT_EQ(list.flatTrees[0], root);

    auto* view = sheet->AddComponent<UIView>();
    view->hideSeconds = 1.0f;
    view->Hide();
    // Stops the one-second hide part way. The alpha bounds are loose, so they do not depend on the
    // exact curve of the fade.
    ui.Frames(30);
    const ScreenDrawList fading = BuildScreenDrawList(world(), kFrame);
    ASSERT_GE(fading.items.size(), 2u);
    const float alpha = std::get<SpriteDraw>(fading.items[0]).color.a;
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.9f) << "half way through its hide";
    EXPECT_FLOAT_EQ(std::get<TextRun>(fading.items[1]).color.a, alpha) << "what the panel holds fades with it";
}

TEST_F(UiDrawList, TextIsSizedByTheScalesAboveIt) {
    GameObject* group = Box("Group", {540, 960}, {400, 400}, root);
    group->transform.localScale = {0.5f, 0.5f, 1.0f};
    // (200, 200) is the middle of the 400 by 400 group. The group's half scale and the canvas's
    // quarter multiply: the width becomes 400 * 0.5 / 4 = 50 pixels and the letters 40 * 0.5 / 4 =
    // 5.
    Box("Caption", {200, 200}, {400, 100}, group)->AddComponent<TextLabel>()->text = "Hello";
    const ScreenDrawList list = BuildScreenDrawList(world(), kFrame);
    ASSERT_EQ(list.items.size(), 1u);
    const auto& text = std::get<TextRun>(list.items[0]);
    EXPECT_FLOAT_EQ(text.max.x - text.min.x, 400 * 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(text.pixelSize, 40.0f * 0.5f / 4.0f) << "its letters shrink with its rectangle";
}

} // namespace
