/*
 * Runs the game inside the test process in a window that needs no display. SetUp picks SDL's
 * offscreen and dummy drivers and skips when no window can open; Boot then builds the scratch
 * folder, options, session and run. The turning helpers drive that run, so they need Boot first,
 * while a listener collects event names for later checks. TearDown takes it all apart and restores
 * the screen size.
 */
#include "tests/platform/WindowedFixture.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "app/InputDriver.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Screen.h"
#include "engine/ui/UILayer.h"

const std::string& WhyNoGlesWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The static is filled on the first call, so one probe window serves the whole process; the
    // driver is set above it because SDL reads it when video starts.
    static const std::string why = [] {
        try {
            engine::SdlWindow probe{engine::WindowConfig{}};
            return std::string();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
    }();
    return why;
}

void WindowedFixture::SetUp() {
    screenBefore_ = {engine::Screen::width, engine::Screen::height};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!WhyNoGlesWindow().empty()) GTEST_SKIP() << "no window with an OpenGL ES 3.0 context can be made here: " << WhyNoGlesWindow();
}

void WindowedFixture::Boot(const std::string& script, glm::ivec2 windowSize) {
    dir_ = std::filesystem::temp_directory_path() / ("runway-window-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    Options options;
    options.content = RUNWAY_CONTENT_DIR;
    options.save = (dir_ / "save.db").string();
    options.windowWidth = windowSize.x;
    options.windowHeight = windowSize.y;
    options.screenshotDir = dir_.string();
    options.ads = adsProfile_;
    if (!script.empty()) {
        options.scriptFile = (dir_ / "script.txt").string();
        std::ofstream(options.scriptFile) << script;
    }
    // Connected before the session exists, so events sent while it is built are recorded too.
    listener_ = engine::Analytics::Sent().Connect([this](const std::string& name, const auto&) { events_.push_back(name); });
    session_ = std::make_unique<GameSession>(options);
    run_ = std::make_unique<WindowedRun>(*session_, options);
    run_->Boot();
}

void WindowedFixture::TearDown() {
    // The run was built on the session, so it goes first.
    run_.reset();
    session_.reset();
    listener_.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    engine::Screen::width = screenBefore_.x;
    engine::Screen::height = screenBefore_.y;
}

bool WindowedFixture::TurnUntil(const std::function<bool()>& condition, int limitTurns) {
    for (int i = 0; i < limitTurns; ++i) {
        if (condition()) return true;
        // A run that has ended takes no more turns, but its last turn may have met the condition.
        if (!run_->Turn()) return condition();
    }
    return condition();
}

void WindowedFixture::Turns(int count) {
    for (int i = 0; i < count; ++i) run_->Turn();
}

bool WindowedFixture::Shown(const std::string& name) const { return GameProbe::IsShown(name); }

bool WindowedFixture::EventSent(const std::string& name) const {
    return std::find(events_.begin(), events_.end(), name) != events_.end();
}

glm::vec2 WindowedFixture::WindowPointOf(const std::string& controlName) const {
    engine::UILayer* ui = GameProbe::Ui();
    engine::GameObject* control = ui ? ui->FindShownControl(controlName) : nullptr;
    EXPECT_NE(control, nullptr) << controlName << " is not shown";
    if (!control) return {};
    const glm::vec2 pixel = ui->GetCanvas().CanvasToScreen(engine::UILayer::CenterOf(control));
    // The canvas gives drawable pixels and the mouse uses window units: at 2 pixels per unit,
    // pixel 360 is position 180.
    return pixel / run_->Window().PixelsPerUnit();
}
