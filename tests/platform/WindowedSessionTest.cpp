// The game in a window, in-process: taps from synthetic SDL events through the real hit test,
// the screen following the window's size, and the app pausing in the background.
#include <chrono>
#include <thread>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/Time.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Screen.h"
#include "engine/ui/UILayer.h"
#include "tests/platform/WindowedFixture.h"

namespace {

// A script that only waits, so the run steps fixed frames and every tap comes from the events.
const char* const kWaitOnMain = "until view MainView 10\nwait 0.5\nwait 120\n";

// Puts one mouse event in SDL's queue, to be handled by a later Turn. Positions are window units
// cut to whole numbers.
void PushMouse(Uint32 type, glm::vec2 at, Uint32 buttons = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share one union inside SDL_Event, so only the member that belongs to
    // the type may be filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        e.motion.state = buttons;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
    }
    SDL_PushEvent(&e);
}

// SDL reports touches as fractions of the window, so at 180 wide a point at 90 is sent as 0.5. The
// ids are the same in each call, which makes down, motion and up one finger's gesture.
void PushFinger(Uint32 type, glm::vec2 normalized) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    SDL_PushEvent(&e);
}

void PushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// The label both names the case and picks the branch in the test, so a new gesture needs a branch
// of its own there.
struct Gesture {
    const char* what;
    bool startsTheMatch;
    friend void PrintTo(const Gesture& c, std::ostream* os) { *os << c.what; }
};

class WindowedTap : public WindowedFixture, public testing::WithParamInterface<Gesture> {};

TEST_P(WindowedTap, OnlyATapOnTheStartButtonStartsTheMatch) {
    Boot(kWaitOnMain);
    ASSERT_TRUE(TurnUntil([&] { return Shown("MainView"); }));
    Turns(30); // the opening pop settles
    const glm::vec2 start = WindowPointOf("ButtonStart");
    const glm::vec2 window = run_->Window().WindowSize();
    const std::string what = GetParam().what;
    if (what == "mouse_click") {
        PushMouse(SDL_MOUSEBUTTONDOWN, start);
        PushMouse(SDL_MOUSEBUTTONUP, start);
    } else if (what == "finger_tap") {
        PushFinger(SDL_FINGERDOWN, start / window);
        PushFinger(SDL_FINGERUP, start / window);
    } else if (what == "drag_out_and_back") {
        // The press goes 120 units down and is released back on the button, so the release point
        // alone must not count as a tap.
        PushMouse(SDL_MOUSEBUTTONDOWN, start);
        PushMouse(SDL_MOUSEMOTION, start + glm::vec2(0, 120), SDL_BUTTON_LMASK);
        PushMouse(SDL_MOUSEBUTTONUP, start);
    } else if (what == "finger_drag_away") {
        // Moves 90 units sideways, half of the 180-unit window, and lifts there, so the finger
        // ends well off the point it pressed.
        PushFinger(SDL_FINGERDOWN, start / window);
        PushFinger(SDL_FINGERMOTION, (start + glm::vec2(90, 0)) / window);
        PushFinger(SDL_FINGERUP, (start + glm::vec2(90, 0)) / window);
    }
    // The queued events act only as the run turns. The cases that expect nothing get the same 30
    // turns, so a match started by mistake has time to show.
    Turns(30);
    EXPECT_EQ(EventSent("Level Start"), GetParam().startsTheMatch) << what;
}

INSTANTIATE_TEST_SUITE_P(Gestures, WindowedTap,
                         testing::Values(Gesture{"mouse_click", true}, Gesture{"finger_tap", true},
                                         Gesture{"drag_out_and_back", false}, Gesture{"finger_drag_away", false}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

using WindowedScreen = WindowedFixture;

TEST_F(WindowedScreen, TheScreenAndTheCanvasFollowTheDrawableOnStartAndResize) {
    Boot(kWaitOnMain, {540, 960});
    Turns(2);
    // The process-wide screen size and the canvas's own size are checked together because both
    // must follow the drawable.
    auto expectScreen = [&](glm::ivec2 pixels) {
        EXPECT_EQ(glm::ivec2(engine::Screen::width, engine::Screen::height), pixels);
        EXPECT_EQ(glm::ivec2(engine::UILayer::Current()->GetCanvas().ScreenSize()), pixels);
    };
    EXPECT_EQ(run_->Window().DrawableSize(), glm::ivec2(540, 960));
    expectScreen(run_->Window().DrawableSize());

    // Resizes the native window behind the run's back; the turns after it let the run take up the
    // new size.
    SDL_SetWindowSize(run_->Window().Native(), 720, 1280);
    Turns(2);
    EXPECT_EQ(run_->Window().DrawableSize(), glm::ivec2(720, 1280));
    expectScreen(run_->Window().DrawableSize());
}

using WindowedLifecycle = WindowedFixture;

TEST_F(WindowedLifecycle, TheBackgroundStopsGameTimeAndTheWayBackDoesNotJumpIt) {
    Boot(""); // a person's run: frames on real time
    ASSERT_TRUE(TurnUntil([&] { return engine::Time::time > 0.5; }));

    PushApp(SDL_APP_WILLENTERBACKGROUND);
    Turns(1);
    ASSERT_TRUE(engine::AppLifecycle::InBackground());
    EXPECT_TRUE(Mix_PausedMusic()) << "sound is paused with the game";
    const double before = engine::Time::time;
    const long long framesBefore = engine::Time::frameCount;
    // These 400 ms of real time are what a wrong step would add on return.
    const auto away = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - away < std::chrono::milliseconds(400)) Turns(1);
    // Exact equality is right for a double here, since the value must not be touched at all.
    EXPECT_EQ(engine::Time::time, before) << "no game time passes in the background";
    EXPECT_EQ(engine::Time::frameCount, framesBefore) << "no frame runs in the background";

    PushApp(SDL_APP_DIDENTERFOREGROUND);
    const auto turnStart = std::chrono::steady_clock::now();
    Turns(1);
    const double turnSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - turnStart).count();
    EXPECT_FALSE(engine::AppLifecycle::InBackground());
    EXPECT_FALSE(Mix_PausedMusic());
    // The step may be no longer than this one turn took, plus 1 ms. Had the 400 ms away been
    // counted, a short turn would exceed that.
    EXPECT_LE(engine::Time::time - before, turnSeconds + 1e-3) << "the time away is no part of the step";
    const double back = engine::Time::time;
    ASSERT_TRUE(TurnUntil([&] { return engine::Time::time > back + 0.2; })) << "game time runs on with real time";
}

TEST_F(WindowedLifecycle, MinimisingTheWindowIsTheBackgroundToo) {
    Boot(kWaitOnMain);
    Turns(2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    Turns(1);
    EXPECT_TRUE(engine::AppLifecycle::InBackground());
    // SDL_PushEvent copies the event, so the same variable can be changed and sent again.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    Turns(1);
    EXPECT_FALSE(engine::AppLifecycle::InBackground());
}

} // namespace
