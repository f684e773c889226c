// The screens a player sees, rendered under the offscreen driver and checked for what they must
// show: the loading bar's fill, the main screen, the HUD's four different pictures, the finale,
// and the photo camera's capture.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "game/stage/ResManager.h"
#include "tests/platform/BinaryRun.h"
#include "tests/platform/WindowedFixture.h"

namespace {

// The default window: 540 x 960 pixels for the 1080 x 1920 canvas, half a pixel a unit.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

glm::ivec3 Pixel(const PngImage& p, int x, int y) {
    const unsigned char* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    return {c[0], c[1], c[2]};
}

int Distance(glm::ivec3 a, glm::ivec3 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Mean difference of two square crops, per pixel and channel sum.
double CropDifference(const PngImage& p, glm::ivec2 a, glm::ivec2 b, int half) {
    double sum = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) sum += Distance(Pixel(p, a.x + dx, a.y + dy), Pixel(p, b.x + dx, b.y + dy));
    return sum / ((2 * half + 1) * (2 * half + 1));
}

class GameScreens : public testing::Test {
protected:
    void SetUp() override {
        if (!WhyNoGlesWindow().empty()) GTEST_SKIP() << "no GL ES 3.0 window here: " << WhyNoGlesWindow();
    }
    GameRunner runner_;
};

TEST_F(GameScreens, EveryScreenOfAMatchIsDrawnWithWhatItMustShow) {
    runner_.WriteFile(runner_.Dir() / "s.txt",
                      "wait 1.5\nscreenshot loading.png\n"
                      "until view MainView 5\nwait 0.5\nscreenshot main.png\n"
                      "tap ButtonStart\nuntil view GamingView 3\nwait 4.5\nscreenshot hud.png\n"
                      "until view ScoreCardPopup 60\nwait 0.5\nscreenshot finale.png\n");
    const GameRun run = RunInFolder(runner_.Dir(), RUNWAY_BINARY,
                                    {"--content", runner_.ContentDir().string(), "--save", runner_.SavePath().string(),
                                     "--script", (runner_.Dir() / "s.txt").string(), "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const char* shot : {"loading.png", "main.png", "hud.png", "finale.png"}) {
        const PngImage p = ReadPng(runner_.Dir() / shot);
        ASSERT_EQ(p.width, kWidth) << shot;
        ASSERT_EQ(p.height, kHeight) << shot;
        EXPECT_GT(p.PixelsUnlikeTheFirst(), kWidth * kHeight / 4) << shot << " is blank or nearly uniform";
    }

    // The loading bar (800 x 48 units at 30% height) after 1.5 of its 3 s: the out-quadratic
    // default easing has it three quarters full.
    const PngImage loading = ReadPng(runner_.Dir() / "loading.png");
    const int y = kHeight - static_cast<int>(0.3 * kHeight);
    const int left = kWidth / 2 - 200 + 6, right = kWidth / 2 + 200 - 6;
    const glm::ivec3 fill = Pixel(loading, left, y), back = Pixel(loading, right, y);
    ASSERT_GT(Distance(fill, back), 60) << "fill and track look alike";
    int filled = 0;
    for (int x = left; x <= right; ++x) filled += Distance(Pixel(loading, x, y), fill) < Distance(Pixel(loading, x, y), back);
    EXPECT_NEAR(static_cast<double>(filled) / (right - left + 1), 0.75, 0.08);

    // Four choices with four different pictures: 250 x 250 units each, centred across the panel.
    const PngImage hud = ReadPng(runner_.Dir() / "hud.png");
    const int choiceY = kHeight - static_cast<int>(std::lround(0.42 * 380 / 2));
    std::vector<glm::ivec2> centres;
    for (int i = 0; i < 4; ++i) centres.push_back({static_cast<int>((40 + (i + 0.5) * 250) / 2), choiceY});
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(CropDifference(hud, centres[a], centres[b], 30), 8.0) << "choices " << a << " and " << b << " look alike";
}

class CaptureFixture : public WindowedFixture {};

TEST_F(CaptureFixture, ThePhotoCameraGivesAPictureOfTheStageAtTheAskedSize) {
    Boot("until view MainView 5\nwait 100\n");
    ASSERT_TRUE(TurnUntil([&] { return Shown("MainView"); }));
    const engine::Picture photo = Manager::ResManager::Instance()->Capture();
    ASSERT_EQ(photo.width, 882);
    ASSERT_EQ(photo.height, 496);
    std::set<unsigned> colours;
    for (size_t i = 0; i + 3 < photo.rgba.size(); i += 4 * 97)
        colours.insert(photo.rgba[i] << 16 | photo.rgba[i + 1] << 8 | photo.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the stage, not a flat fill";
}

} // namespace
