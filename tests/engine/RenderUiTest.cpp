/*
 * Draws small UI scenes with the GLES renderer in an offscreen context and checks the pixels and
 * draw calls that come out. The shared fixture owns a world with a camera and a canvas; its
 * helpers add boxes and images to it, Frame turns the world into a draw list, renders it and reads
 * the picture back, and PixelAt and InkOf turn canvas points into pixels. Many tests build a
 * scene, call Frame, change something and call Frame again. DrawCalls tells about the latest
 * render, so it is read right after the frame it is meant for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gles/FontAtlas.h"
#include "engine/render/gles/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIView.h"
#include "tests/engine/RenderTestContext.h"
#include "tests/engine/UiTestSupport.h"
#include "tests/game/TempContent.h"

using namespace engine;
using render_test::At;
using render_test::Near;
using ui_test::AddRect;
using ui_test::kFill;

namespace {

// A quarter of the reference canvas: one canvas unit is a quarter pixel.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
const glm::vec3 kBackground{0.1f, 0.1f, 0.1f};

// Starts so that the first pixel replaces both corners: min is far above and max below every pixel
// of a picture. With a count of 0 the corners mean nothing.
struct Ink {
    int count = 0;
    int outside = 0;
    glm::ivec2 min{1 << 30}, max{-1};
};

class RenderUi : public testing::Test {
protected:
    RenderUi() : context(kWidth, kHeight), renderer(CreateGlesRenderer(content.Root().string())) {
        Screen::width = kWidth;
        Screen::height = kHeight;
        Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->clearColor = glm::vec4(kBackground, 1.0f);
        root = world.CreateObject("UI");
        AddRect(root, kFill);
        canvas = root->AddComponent<Canvas>();
        canvas->SetScreenSize({kWidth, kHeight});
    }
    ~RenderUi() override {
        // These statics outlive the fixture: without this, later tests in the same process would
        // see a 270 x 480 screen.
        Screen::width = 1080;
        Screen::height = 1920;
    }

    // A rectangle of size canvas units centred at a point given in canvas units.
    GameObject* Box(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent ? parent : root);
        AddRect(o, {{0, 0}, {0, 0}, {0.5f, 0.5f}, center, size});
        return o;
    }
    Image* AddImage(GameObject* o, glm::vec4 color, const std::string& sprite = "") {
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->SetSprite(sprite);
        return image;
    }
    Picture Frame() {
        renderer->Render(world, engine::BuildScreenDrawList(world, {kWidth, kHeight}), kWidth, kHeight);
        return renderer->ReadFrame();
    }
    // Pixel of a canvas point (y up) on the screen picture.
    static glm::ivec2 PixelOf(glm::vec2 canvasPoint) {
        // Canvas units shrink by 4 and y turns over, as a picture's rows start at the top: {540,
        // 1110} becomes column 135 and row 479 - 277 = 202. A point must lie below 1920, because
        // 1920 itself gives row -1.
        return {static_cast<int>(canvasPoint.x / 4.0f), kHeight - 1 - static_cast<int>(canvasPoint.y / 4.0f)};
    }
    glm::ivec3 PixelAt(const Picture& p, glm::vec2 canvasPoint) const {
        const glm::ivec2 px = PixelOf(canvasPoint);
        return At(p, px.x, px.y);
    }
    // Pixels off the background, and how many lie outside a canvas rectangle (grown by a pixel).
    static Ink InkOf(const Picture& p, glm::vec2 center, glm::vec2 size) {
        Ink ink;
        // a is the lower left corner and b the upper right one, so a.y is the larger row. For a
        // 400 x 400 box at {540, 960} a is {85, 289} and b is {185, 189}; with the pixel of
        // margin, rows 188 to 290 and columns 84 to 186 count as inside.
        const glm::ivec2 a = PixelOf(center - size * 0.5f), b = PixelOf(center + size * 0.5f);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (Near(At(p, x, y), kBackground, 4)) continue;
                ++ink.count;
                ink.min = glm::min(ink.min, {x, y});
                ink.max = glm::max(ink.max, {x, y});
                ink.outside += x < a.x - 1 || x > b.x + 1 || y > a.y + 1 || y < b.y - 1;
            }
        return ink;
    }

    // The order of these members is needed: they are made from top to bottom and destroyed from
    // bottom to top. The renderer thus gets a content folder and a current GL context when it is
    // made, and is gone before either of them. Moving it above the context would make its GL calls
    // run without one.
    TempContent content;
    World world;
    render_test::RenderTestContext context;
    std::unique_ptr<Renderer> renderer;
    GameObject* root;
    Canvas* canvas;
};

TEST_F(RenderUi, APictureFillsItsRectUprightAndTinted) {
    Picture picture{2, 2, std::vector<std::uint8_t>(16, 255)};
    for (int i : {0, 1}) picture.rgba[i * 4 + 0] = picture.rgba[i * 4 + 2] = 0; // top row green
    for (int i : {2, 3}) picture.rgba[i * 4 + 0] = picture.rgba[i * 4 + 1] = 0; // bottom row blue
    content.Write("sprites/.keep", "");
    ASSERT_TRUE(WritePng((content.Root() / "sprites" / "flag.png").string(), picture));
    AddImage(Box("Flag", {540, 960}, {400, 400}), {1, 0.5f, 1, 1}, "flag");

    const Picture frame = Frame();
    // The two rows' centres lie 100 units from the middle of the 400-unit box. Reading at 150
    // stays beyond them, where smoothing between the rows does not mix green and blue.
    const glm::ivec3 top = PixelAt(frame, {540, 960 + 150}), bottom = PixelAt(frame, {540, 960 - 150});
    EXPECT_NEAR(top.g, 128, 6) << "the colour tints the picture";
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.g, 60);
    const Ink ink = InkOf(frame, {540, 960}, {400, 400});
    EXPECT_EQ(ink.outside, 0);
    EXPECT_NEAR(ink.count, 100 * 100, 300) << "100 x 100 pixels";
}

TEST_F(RenderUi, APictureMadeAtRunTimeDrawsFromItsOwnPixelsUpright) {
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Picture p{4, 2, {}};
        for (int i = 0; i < 8; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
        return p;
    };
    Picture photo = solid(255, 0, 0);
    for (int i = 4; i < 8; ++i) photo.rgba[i * 4 + 0] = 0, photo.rgba[i * 4 + 2] = 255; // bottom row blue
    Image* image = AddImage(Box("Photo", {540, 960}, {400, 200}), {1, 1, 1, 1});
    image->sprite = Sprite::FromPicture(photo);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(Sprite::FromPicture(Picture{}), nullptr) << "no sprite over no pixels";

    Picture frame = Frame();
    EXPECT_GT(PixelAt(frame, {540, 960 + 60}).r, 200) << "top row red";
    EXPECT_GT(PixelAt(frame, {540, 960 - 60}).b, 200) << "bottom row blue";
    // A new photo is a new sprite: drawn from its own pixels, not from the first one's texture.
    image->sprite = Sprite::FromPicture(solid(0, 255, 0));
    frame = Frame();
    EXPECT_GT(PixelAt(frame, {540, 960 + 60}).g, 200);
    EXPECT_LT(PixelAt(frame, {540, 960 + 60}).r, 60);
}

TEST_F(RenderUi, AMissingPictureDrawsItsColourIsReportedOnceAndFillCropsFromTheLeft) {
    LogCapture log;
    Image* bar = AddImage(Box("Bar", {540, 960}, {800, 100}), {1, 0.5f, 0, 1}, "no_such_picture");
    // The bar spans 140 to 940, so half of it ends at 540: 340 lies in the filled part and 740
    // past it.
    bar->fillAmount = 0.5f;
    // Drawn twice before the log is looked at, so that a warning given per frame would count 2.
    Frame();
    const Picture frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, {540 - 200, 960}), {1, 0.5f, 0}, 3));
    EXPECT_TRUE(Near(PixelAt(frame, {540 + 200, 960}), kBackground, 3)) << "the right half is not filled";
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_picture"), 1);
}

TEST_F(RenderUi, TextStaysInsideItsRectWrappingAndAligned) {
    const glm::vec2 center{540, 960}, size{600, 500};
    auto* label = Box("Label", center, size)->AddComponent<TextLabel>();
    label->text = "<b>The judges</b> loved the sparkly outfit";
    label->fontSize = 64;
    label->color = {1, 1, 1, 1};
    // 240 and 840 are the box's left and right edges. A widest line about 300 units long has its
    // middle 150 in from the edge it is aligned to, which gives 390 and 690.
    const struct {
        const char* alignment;
        float inkCenterX; // where the widest line's middle falls, in canvas units
    } cases[] = {{"TopLeft", 240 + 150}, {"Center", 540}, {"BottomRight", 840 - 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        label->alignment = c.alignment;
        const Ink ink = InkOf(Frame(), center, size);
        EXPECT_GT(ink.count, 400);
        EXPECT_EQ(ink.outside, 0);
        // The font size is 64 / 4 = 16 pixels, so ink more than 32 pixels high cannot come from
        // one line.
        EXPECT_GT(ink.max.y - ink.min.y, 64 / 4 * 2) << "wraps onto more than one line";
        EXPECT_NEAR((ink.min.x + ink.max.x) * 0.5f * 4.0f, c.inkCenterX, 160.0f);
    }
    label->alignment = "TopLeft";
    const Ink top = InkOf(Frame(), center, size);
    label->alignment = "BottomLeft";
    const Ink bottom = InkOf(Frame(), center, size);
    EXPECT_LT(top.max.y, bottom.min.y) << "top and bottom alignment put the block at opposite edges";
}

TEST_F(RenderUi, TreeOrderPopupsLastOnlyActiveAndPanelOpacity) {
    // The popup parent comes first in the tree, yet its popups draw over everything.
    GameObject* popups = world.CreateObject("Popups", root);
    AddRect(popups, kFill);
    auto* layer = root->AddComponent<UILayer>();
    layer->popupParent = popups;
    GameObject* sheet = Box("Sheet", {540, 960}, {1080, 1920});
    AddImage(sheet, {0, 0, 1, 1});
    AddImage(Box("Hidden", {540, 960}, {200, 200}, sheet), {0, 1, 0, 1})->gameObject()->SetActive(false);
    GameObject* popup = Box("Popup", {540, 960}, {300, 300}, popups);
    AddImage(popup, {1, 0, 0, 1});
    EXPECT_TRUE(Near(PixelAt(Frame(), {540, 960}), {1, 0, 0}, 3)) << "the popup on top; the hidden square not at all";

    popup->SetActive(false);
    auto* view = sheet->AddComponent<UIView>();
    view->hideSeconds = 1.0f;
    view->Hide();
    // 30 frames of 1/60 s are half of the one-second hide. Frame() alone would not move the view
    // on, as it passes no time.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    const glm::ivec3 fading = PixelAt(Frame(), {540, 960});
    // Half of blue 255 over half of the background's 26 is about 140. The wide bounds allow an
    // uneven fade and still shut out a sheet fully drawn or gone.
    EXPECT_GT(fading.b, 40);
    EXPECT_LT(fading.b, 230) << "half way through its hide, the sheet is half see-through";
}

TEST_F(RenderUi, CanvasesDrawBySortOrderAndShareDrawCalls) {
    AddImage(Box("Back", {540, 960}, {400, 400}), {0, 0, 1, 1});
    GameObject* otherRoot = world.CreateObject("Overlay");
    AddRect(otherRoot, kFill);
    auto* overlay = otherRoot->AddComponent<Canvas>();
    overlay->SetScreenSize({kWidth, kHeight});
    GameObject* front = world.CreateObject("Front", otherRoot);
    AddRect(front, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 960}, {200, 200}});
    AddImage(front, {1, 1, 0, 1});
    // The yellow square lies wholly within the blue one, so the colour at the centre tells which
    // canvas came last.
    overlay->sortOrder = -1;
    EXPECT_TRUE(Near(PixelAt(Frame(), {540, 960}), {0, 0, 1}, 3)) << "the lower sort order draws first";
    overlay->sortOrder = 1;
    EXPECT_TRUE(Near(PixelAt(Frame(), {540, 960}), {1, 1, 0}, 3));

    // With these the frame holds 22 items over two canvases: the blue and yellow squares, ten
    // chips and ten labels. One draw call for all of them needs a batch that neither a new canvas
    // nor a switch between rectangles and letters breaks.
    for (int i = 0; i < 10; ++i) {
        AddImage(Box("Chip", {100.0f + i * 90, 300}, {80, 80}), {0.1f * i, 1, 1, 1});
        auto* text = Box("Score", {100.0f + i * 90, 200}, {80, 80})->AddComponent<TextLabel>();
        text->text = std::to_string(i);
    }
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1) << "plain rectangles and text come from one texture: the clear is no draw";
}

TEST_F(RenderUi, AScreenThatStaysTheSameIsShownFromItsCacheAsSharpAndAChangeShowsInTheNextFrame) {
    content.Write("sprites/.keep", "");
    Picture stripes{4, 1, {}};
    // Neighbouring texels jump between red 0 and 255, so a cached copy drawn even slightly blurred
    // or shifted differs from the direct one.
    for (int x = 0; x < 4; ++x) stripes.rgba.insert(stripes.rgba.end(), {std::uint8_t(x % 2 ? 255 : 0), 40, 90, 255});
    ASSERT_TRUE(WritePng((content.Root() / "sprites" / "stripes.png").string(), stripes));
    // Layered as a menu is: a panel, pictures and cards on it, text on those, in several runs.
    AddImage(Box("Panel", {540, 960}, {1000, 1800}), {0.2f, 0.3f, 0.8f, 1});
    Image* card = nullptr;
    for (int i = 0; i < 3; ++i) {
        AddImage(Box("Picture", {540, 400.0f + i * 500}, {900, 400}), {1, 1, 1, 1}, "stripes");
        // See-through at 0.6, so the cache also has to hold blended colours.
        card = AddImage(Box("Card", {540, 400.0f + i * 500}, {700, 200}), {1, 1, 1, 0.6f});
        Box("Label", {540, 400.0f + i * 500}, {600, 150})->AddComponent<TextLabel>()->text = "Outfit " + std::to_string(i);
    }
    // This first frame is the measure for the cached ones. It must take more than one call, or the
    // later drop to 1 would prove nothing.
    const Picture direct = Frame();
    const int directCalls = renderer->DrawCalls();
    ASSERT_GT(directCalls, 1);
    Picture cached;
    for (int frame = 0; frame < 3; ++frame) cached = Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1) << "the steady screen is one quad";
    int off = 0;
    for (size_t i = 0; i < direct.rgba.size(); ++i) off += std::abs(direct.rgba[i] - cached.rgba[i]) > 2;
    EXPECT_EQ(off, 0) << "the cached screen is the drawn one, pixel for pixel";

    card->color = {1, 0, 0, 1};
    const Picture changed = Frame();
    // The card reaches from 1300 to 1500 and its label from 1325 to 1475, so 1480 shows the card
    // with no letter over it.
    EXPECT_TRUE(Near(PixelAt(changed, {540, 1400 + 80}), {1, 0, 0}, 3)) << "a change is drawn at once";
    EXPECT_EQ(renderer->DrawCalls(), directCalls);
}

TEST_F(RenderUi, AFewSmallItemsOverTheWorldAreDrawnAsTheyAreEvenWhenSteady) {
    content.Write("sprites/.keep", "");
    ASSERT_TRUE(WritePng((content.Root() / "sprites" / "white.png").string(), Picture{1, 1, {255, 255, 255, 255}}));
    // A match's HUD: each item covers its own few pixels, far less than the quad over them all.
    AddImage(Box("Timer", {100, 1800}, {120, 60}), {1, 1, 1, 1});
    // The badge is white like a plain rectangle but comes from its own texture. Standing between
    // two plain items it splits them, which makes the three calls asserted below; moved to the end
    // it would leave two.
    AddImage(Box("Badge", {540, 1800}, {120, 60}), {1, 1, 1, 1}, "white");
    AddImage(Box("Score", {980, 100}, {120, 60}), {1, 1, 0, 1});
    Frame();
    const int directCalls = renderer->DrawCalls();
    ASSERT_EQ(directCalls, 3);
    // Each item is 30 x 15 pixels, 1350 for the three, while a quad around them all would be 250 x
    // 440, or 110000 pixels to blend.
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(renderer->DrawCalls(), directCalls);
    EXPECT_TRUE(Near(PixelAt(Frame(), {980, 100}), {1, 1, 0}, 3));
}

} // namespace

namespace {

// The loading screen case: a full-screen opaque picture hides the world, so it is not drawn.
TEST_F(RenderUi, AnOpaqueScreenCoveringTheCanvasHidesTheWorld) {
    GameObject* box = world.CreateObject("Box");
    box->transform.localPosition = {0, 0, 5};
    box->AddComponent<MeshRenderer>()->mesh = "box";
    Frame();
    const int withWorld = renderer->DrawCalls();

    GameObject* screen = world.CreateObject("Screen", root);
    AddRect(screen, kFill);
    Image* cover = AddImage(screen, {0.9f, 0.5f, 0.7f, 1.0f});
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1) << "only the cover: the box is no longer drawn";

    cover->color.a = 0.5f; // see-through: the world shows again
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), withWorld + 1);
}

// Behind the loading screen the renderer warms its passes up a frame at a time and then is done
// preparing; the pixel its warm-up draws through stays under the cover. A world that shows
// before the warm-up ends leaves the rest to the first draws, so preparing still ends.
TEST_F(RenderUi, TheWarmUpBehindACoverEndsAndNeverShows) {
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "the world shows");
        // Each round has a renderer of its own, since a warm-up already done in the first would
        // leave the second nothing to test.
        auto fresh = CreateGlesRenderer(content.Root().string());
        GameObject* box = world.CreateObject("Box");
        box->transform.localPosition = {0, 0, 5};
        box->AddComponent<MeshRenderer>()->mesh = "box";
        GameObject* screen = world.CreateObject("Screen", root);
        AddRect(screen, kFill);
        AddImage(screen, {0.9f, 0.5f, 0.7f, covered ? 1.0f : 0.5f});
        Picture frame;
        int steps = 0;
        do {
            fresh->Render(world, engine::BuildScreenDrawList(world, {kWidth, kHeight}), kWidth, kHeight);
            frame = fresh->ReadFrame();
            ASSERT_LT(++steps, 500) << "preparing never ends";
        } while (fresh->PrepareStep());
        if (covered) {
            // Rows start at the top, so this is the lower left corner. The cover has one colour,
            // so the corner must match the centre exactly.
            EXPECT_EQ(At(frame, 0, kHeight - 1), At(frame, kWidth / 2, kHeight / 2)) << "the warm-up's pixel is covered";
            EXPECT_EQ(fresh->DrawCalls(), 1) << "only the cover";
        }
        // An opaque cover left standing would hide the world in the second round too.
        world.DestroyImmediate(box);
        world.DestroyImmediate(screen);
    }
}

// What the renderer draws is only the list it is handed: a list made by hand (a full-screen ad
// card over a banner picture that cannot be loaded) needs no canvas, hides the world the same way,
// and draws its sprite as its colour when the picture is missing.
TEST_F(RenderUi, AListMadeByHandIsDrawnInOrderWithoutAnyCanvas) {
    // root and canvas point to nothing from here on, so Box without a parent must not be used in
    // this test.
    world.DestroyImmediate(root);
    GameObject* box = world.CreateObject("Box");
    box->transform.localPosition = {0, 0, 5};
    box->AddComponent<MeshRenderer>()->mesh = "box";
    const glm::vec2 frame{kWidth, kHeight};
    ScreenDrawList list;
    // A list's coordinates are screen pixels with y growing downward, unlike canvas points: the
    // banner takes rows 440 to 480, the bottom strip, and is read at row 470. The text keeps to
    // rows 0 to 240, so the card's reading at row 360 has no letter over it.
    list.items.push_back(RectDraw{{0, 0}, frame, {0.2f, 0.6f, 0.9f, 1.0f}});
    list.items.push_back(SpriteDraw{Sprite::Get("no_such_banner"), {0, frame.y - 40}, {frame.x, frame.y}, {1, 1, 0, 1}});
    list.items.push_back(TextRun{"Ad", 40.0f, {0, 0}, {frame.x, frame.y / 2}, TextAlignment::Center, {1, 1, 1, 1}});
    renderer->Render(world, list, kWidth, kHeight);
    const Picture p = renderer->ReadFrame();
    EXPECT_EQ(renderer->DrawCalls(), 1) << "only the card's one batch: the box is hidden";
    EXPECT_TRUE(Near(At(p, kWidth / 2, kHeight * 3 / 4), glm::vec3(0.2f, 0.6f, 0.9f))) << "the card";
    EXPECT_TRUE(Near(At(p, kWidth / 2, kHeight - 10), glm::vec3(1, 1, 0))) << "the banner over it, as its colour";
}

// Every character from '!' through Latin-1: more glyphs than the atlas starts with room for.
std::string ManyCharacters() {
    // Left out are 0x7F to 0xA0, control codes and the no-break space. That leaves 94 ASCII
    // characters and 95 above them, 189 in all.
    std::string text;
    for (char32_t c = 0x21; c < 0x100; ++c) {
        if (c >= 0x7F && c < 0xA1) continue;
        if (c % 8 == 0) text += ' '; // lines may break
        // Below 0x80 a character is one byte in UTF-8; up to 0xFF it takes two. For 0xE9 the first
        // is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x29 = 0xA9.
        if (c < 0x80) text += static_cast<char>(c);
        else text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return text;
}

TEST_F(RenderUi, TheGlyphAtlasGrowsWithWhatItHoldsAndTextDrawnBeforeLooksTheSame) {
    gles::LogOnce log;
    gles::FontAtlas atlas(content.Root(), log);
    ASSERT_TRUE(atlas.HasFont());
    const glm::ivec2 first = atlas.Size();
    const auto runway = atlas.Layout("Runway", 48.0f, {0, 0}, {600, 100}, TextAlignment::TopLeft);
    EXPECT_EQ(atlas.Size(), first) << "a word fits the first page";
    EXPECT_LE(first.x * first.y, 256 * 256);
    atlas.Layout(ManyCharacters(), 48.0f, {0, 0}, {600, 4000}, TextAlignment::TopLeft);
    EXPECT_GT(atlas.Size().x * atlas.Size().y, first.x * first.y);
    EXPECT_LE(atlas.Size().x, 1024);
    EXPECT_LE(atlas.Size().y, 1024);
    const auto again = atlas.Layout("Runway", 48.0f, {0, 0}, {600, 100}, TextAlignment::TopLeft);
    ASSERT_EQ(again.size(), runway.size());
    // Equality holds only if uvMin does not depend on the atlas size. As a share of the width, a
    // glyph at texel 64 would move from 0.25 in an atlas 256 wide to 0.125 in one 512 wide, though
    // its texels stayed put.
    for (size_t i = 0; i < runway.size(); ++i) EXPECT_EQ(again[i].uvMin, runway[i].uvMin) << "a glyph keeps its texels";

    // Drawn through the renderer, the atlas grows in the middle of a frame: the text laid out
    // before that still samples its own glyphs.
    auto* word = Box("Word", {540, 1700}, {900, 200})->AddComponent<TextLabel>();
    word->text = "Runway";
    word->fontSize = 96;
    word->color = {1, 1, 1, 1};
    const Picture alone = Frame();
    auto* lots = Box("Lots", {540, 800}, {1000, 1400})->AddComponent<TextLabel>();
    lots->text = ManyCharacters();
    lots->fontSize = 40;
    lots->color = {1, 1, 1, 1};
    const Picture grown = Frame();
    int differing = 0;
    // The word's box, 1600 to 1800 units, is rows 29 to 79. The other label's box ends at 1500,
    // row 104, so nothing but the word should show in these rows.
    for (int y = PixelOf({0, 1800}).y; y <= PixelOf({0, 1600}).y; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec3 change = glm::abs(At(alone, x, y) - At(grown, x, y));
            differing += std::max({change.r, change.g, change.b}) > 8;
        }
    EXPECT_EQ(differing, 0) << "the word drawn first looks as it did before the atlas grew";
}

// Glyphs made ahead (some of a text's letters, and one twice) land in the atlas as glyphs made
// on the spot do: the text looks the same either way.
TEST_F(RenderUi, GlyphsMadeAheadDrawTheTextAsGlyphsMadeWhenDrawn) {
    auto* word = Box("Word", {540, 960}, {1000, 400})->AddComponent<TextLabel>();
    word->text = "Runway Duel";
    word->fontSize = 120;
    word->color = {1, 1, 1, 1};
    const Picture onTheSpot = Frame();
    // The new renderer is made before the old one is let go, both in the same context. The letters
    // n, a, D, e and l are not made ahead, so glyphs enter the new atlas in another order than in
    // the first frame, and the picture must still match byte for byte.
    renderer = CreateGlesRenderer(content.Root().string(), nullptr, ReadGlyphsAhead(content.Root().string(), [] { return "Ruwy u"; }));
    const Picture ahead = Frame();
    ASSERT_EQ(ahead.rgba.size(), onTheSpot.rgba.size());
    EXPECT_TRUE(ahead.rgba == onTheSpot.rgba);
    EXPECT_GT(InkOf(ahead, {540, 960}, {1000, 400}).count, 1000) << "the text is drawn at all";
}

TEST_F(RenderUi, PicturesReadiedAheadAreDrawnWithoutTheirFileAndAMissingOneIsReportedOnce) {
    LogCapture log;
    const auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Picture p{2, 2, {}};
        for (int i = 0; i < 4; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
        return p;
    };
    content.Write("sprites/.keep", "");
    ASSERT_TRUE(WritePng((content.Root() / "sprites" / "red.png").string(), solid(255, 0, 0)));
    ASSERT_TRUE(WritePng((content.Root() / "sprites" / "blue.png").string(), solid(0, 0, 255)));
    renderer->PrefetchPictures({"red", "blue", "no_such_picture", "red", "../escape"});
    // PrepareStep is true while something is left. The pause gives the decoding worker time to
    // run; at 1 ms or more a step, the limit is at least 100 seconds.
    for (int steps = 0; renderer->PrepareStep(); ++steps) {
        ASSERT_LT(steps, 100000) << "preparing never ends";
        SDL_Delay(1);
    }
    std::filesystem::remove(content.Root() / "sprites" / "red.png"); // uploaded already: the file is not read again
    AddImage(Box("Red", {300, 960}, {200, 200}), {1, 1, 1, 1}, "red");
    AddImage(Box("Blue", {780, 960}, {200, 200}), {1, 1, 1, 1}, "blue");
    AddImage(Box("Missing", {540, 400}, {200, 200}), {0, 1, 0, 1}, "no_such_picture");
    const Picture frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, {300, 960}), {1, 0, 0}, 3));
    EXPECT_TRUE(Near(PixelAt(frame, {780, 960}), {0, 0, 1}, 3));
    EXPECT_TRUE(Near(PixelAt(frame, {540, 400}), {0, 1, 0}, 3)) << "drawn as its colour";
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_picture"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "escape"), 1) << "a name that leaves the folder is refused, not read";
}

// The worker that decodes ahead ends with the cache, even with much left to do.
TEST_F(RenderUi, ACacheGoneWhileDecodingAheadStopsItsWorker) {
    Picture big{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 200)};
    content.Write("sprites/.keep", "");
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        names.push_back("big" + std::to_string(i));
        ASSERT_TRUE(WritePng((content.Root() / "sprites" / (names.back() + ".png")).string(), big));
    }
    gles::LogOnce log;
    {
        gles::TextureCache cache(content.Root(), log);
        cache.Prefetch(names);
        // The name is last in the queue, so the worker has likely not reached it yet.
        EXPECT_NE(cache.Sprite("big23", gles::TextureCache::Use::Flat), 0u) << "one drawn now does not wait for the worker's turn";
    } // the worker is joined here, not left to decode into a cache that is gone
}

} // namespace
