/*
 * Checks what leaves the renderer as a picture: PNG files written and read back, the cases
 * WritePng must turn down, and the null renderer, which draws nothing but still answers a capture
 * with a picture of the right size.
 */
#include <gtest/gtest.h>

#include "engine/assets/PictureFile.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "tests/game/TempContent.h"

using namespace engine;

namespace {

TEST(RenderOutput, WritePngRoundTripsEveryPixelInOrder) {
    TempContent dir;
    // Width and height differ, so swapped rows and columns would be noticed.
    Picture picture{3, 2, {}};
    // Each pixel gets its own four values, alpha included: the last one, i = 5, is 200, 105, 35,
    // 200. Colours altered by their alpha would fail the comparison too.
    for (int i = 0; i < 3 * 2; ++i)
        picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i * 30),
                                                 static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(100 + i * 20)});
    const std::string path = (dir.Root() / "shot.png").string();
    ASSERT_TRUE(WritePng(path, picture));
    std::string why;
    const std::optional<Picture> loaded = DecodePictureFile(path, why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->rgba, picture.rgba);
}

// Three separate reasons to fail: a folder that does not exist, a picture without pixels, and a 2
// by 2 picture holding 4 bytes where 16 are needed.
TEST(RenderOutput, WritePngRefusesWhatItCannotWrite) {
    TempContent dir;
    const Picture pixel{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(WritePng((dir.Root() / "missing" / "shot.png").string(), pixel));
    EXPECT_FALSE(WritePng((dir.Root() / "empty.png").string(), Picture{}));
    EXPECT_FALSE(WritePng((dir.Root() / "short.png").string(), Picture{2, 2, {1, 2, 3, 4}}));
}

TEST(RenderOutput, TheNullRendererDrawsNothingYetCapturesKeepTheirSize) {
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    auto renderer = CreateNullRenderer();
    renderer->Render(world, engine::BuildScreenDrawList(world, {1080, 1920}), 1080, 1920);
    EXPECT_EQ(renderer->DrawCalls(), 0);
    // The two ways of getting a picture differ here: the screen frame is empty, while a capture
    // has its full size, so code that uses photos works without a graphics context.
    EXPECT_TRUE(renderer->ReadFrame().Empty());
    const Picture shot = renderer->RenderCamera(world, *camera, 882, 496);
    ASSERT_EQ(shot.width, 882);
    ASSERT_EQ(shot.height, 496);
    ASSERT_EQ(shot.rgba.size(), 882u * 496u * 4u);
    EXPECT_EQ(shot.rgba[0], 0);
    EXPECT_EQ(shot.rgba[3], 255) << "black and opaque";
}

} // namespace
