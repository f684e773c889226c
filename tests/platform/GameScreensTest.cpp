// The screens a player sees, rendered under the offscreen driver and checked for what they must
// show: the loading bar's fill, the main screen, the HUD's four different pictures and the
// runway's draw calls, the finale, and the photo camera's capture.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/InputDriver.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenDrawBuilder.h"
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

// A match driven headless at full speed, with a GL ES renderer beside it that draws the world
// only at the moments a check looks at: what is drawn depends only on the world's state, which a
// headless run shares with a windowed one, so no frame in between needs drawing.
class WindowedScreens : public testing::Test {
protected:
    void SetUp() override {
        if (!WhyNoGlesWindow().empty()) GTEST_SKIP() << "no GL ES 3.0 window here: " << WhyNoGlesWindow();
        engine::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        window_ = std::make_unique<engine::SdlWindow>(config);
        renderer_ = engine::CreateGlesRenderer(RUNWAY_CONTENT_DIR);
        engine::SetCurrentRenderer(renderer_.get());
    }
    void TearDown() override {
        engine::SetCurrentRenderer(nullptr);
        session_.reset();
        renderer_.reset();
        window_.reset();
        engine::Screen::width = screenBefore_.x;
        engine::Screen::height = screenBefore_.y;
    }

    void Boot(const std::string& script) {
        Options options;
        options.headless = true;
        options.content = RUNWAY_CONTENT_DIR;
        options.save = (runner_.Dir() / "save.db").string();
        options.scriptFile = (runner_.Dir() / "script.txt").string();
        runner_.WriteFile(options.scriptFile, script);
        session_ = std::make_unique<GameSession>(options);
        session_->Boot();
        events_ = std::make_unique<engine::SdlEventPump>(*window_);
        events_->SyncScreenSize(); // the canvases fit the window, as in a windowed run
    }
    // Headless frames until the condition holds; false when the game time limit passes first.
    bool StepUntil(const std::function<bool()>& condition, double limitSeconds = 90.0) {
        while (!condition()) {
            if (engine::Time::time > limitSeconds || session_->Ended()) return condition();
            session_->Step();
        }
        return true;
    }
    PngImage Shot() {
        engine::World& world = session_->World();
        renderer_->Render(world, engine::BuildScreenDrawList(world, {kWidth, kHeight}), kWidth, kHeight);
        const engine::Picture frame = renderer_->ReadFrame();
        return PngImage{frame.width, frame.height, frame.rgba};
    }
    static bool Shown(const char* name) { return GameProbe::IsShown(name); }

    GameRunner runner_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<engine::SdlEventPump> events_;
    glm::ivec2 screenBefore_{engine::Screen::width, engine::Screen::height};
};

TEST_F(WindowedScreens, EveryScreenOfAMatchIsDrawnWithWhatItMustShow) {
    Boot("until view MainView 5\nwait 0.5\ntap ButtonStart\nuntil view GamingView 3\nwait 100\n");
    std::map<std::string, PngImage> shots;
    ASSERT_TRUE(StepUntil([] { return engine::Time::time >= 1.5; }));
    shots["loading"] = Shot();
    ASSERT_TRUE(StepUntil([] { return Shown("MainView"); }));
    const double mainAt = engine::Time::time;
    ASSERT_TRUE(StepUntil([&] { return engine::Time::time >= mainAt + 0.5; }));
    shots["main"] = Shot();
    ASSERT_TRUE(StepUntil([] { return Shown("GamingView"); }));
    const double hudAt = engine::Time::time;
    ASSERT_TRUE(StepUntil([&] { return engine::Time::time >= hudAt + 4.5; }));
    shots["hud"] = Shot();
    // The runway with both girls dressed, the stage and the HUD: a phone's budget of draws.
    EXPECT_LT(renderer_->DrawCalls(), 60) << "draw calls in a runway frame";
    ASSERT_TRUE(StepUntil([] { return Shown("ScoreCardPopup"); }));
    const double finaleAt = engine::Time::time;
    ASSERT_TRUE(StepUntil([&] { return engine::Time::time >= finaleAt + 0.5; }));
    shots["finale"] = Shot();

    for (const auto& [name, p] : shots) {
        ASSERT_EQ(p.width, kWidth) << name;
        ASSERT_EQ(p.height, kHeight) << name;
        EXPECT_GT(p.PixelsUnlikeTheFirst(), kWidth * kHeight / 4) << name << " is blank or nearly uniform";
    }

    // The loading bar (800 x 48 units at 30% height) after 1.5 of its 3 s: the out-quadratic
    // default easing has it three quarters full.
    const PngImage& loading = shots["loading"];
    const int y = kHeight - static_cast<int>(0.3 * kHeight);
    const int left = kWidth / 2 - 200 + 6, right = kWidth / 2 + 200 - 6;
    const glm::ivec3 fill = Pixel(loading, left, y), back = Pixel(loading, right, y);
    ASSERT_GT(Distance(fill, back), 60) << "fill and track look alike";
    int filled = 0;
    for (int x = left; x <= right; ++x) filled += Distance(Pixel(loading, x, y), fill) < Distance(Pixel(loading, x, y), back);
    EXPECT_NEAR(static_cast<double>(filled) / (right - left + 1), 0.75, 0.08);

    // Four choices with four different pictures: 250 x 250 units each, centred across the panel.
    const PngImage& hud = shots["hud"];
    const int choiceY = kHeight - static_cast<int>(std::lround(0.42 * 380 / 2));
    std::vector<glm::ivec2> centres;
    for (int i = 0; i < 4; ++i) centres.push_back({static_cast<int>((40 + (i + 0.5) * 250) / 2), choiceY});
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(CropDifference(hud, centres[a], centres[b], 30), 8.0) << "choices " << a << " and " << b << " look alike";
}

TEST_F(WindowedScreens, ThePhotoCameraGivesAPictureOfTheStageAtTheAskedSize) {
    Boot("until view MainView 5\nwait 100\n");
    ASSERT_TRUE(StepUntil([] { return Shown("MainView"); }));
    Shot(); // the photo leaves out what the last frame drew flat
    const engine::Picture photo = Manager::ResManager::Instance()->Capture();
    ASSERT_EQ(photo.width, 882);
    ASSERT_EQ(photo.height, 496);
    std::set<unsigned> colours;
    for (size_t i = 0; i + 3 < photo.rgba.size(); i += 4 * 97)
        colours.insert(photo.rgba[i] << 16 | photo.rgba[i + 1] << 8 | photo.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the stage, not a flat fill";
}

} // namespace
