/*
 * Runs a game session in a window, from start-up to the exit code. The constructor registers the
 * sound, the renderer and the lifecycle listener, Boot hooks input and drawing into the world, and
 * the destructor takes all of this back. Run then repeats Turn, which polls the window, advances
 * the game or its paused time, presents the frame and looks for a reason to end. Drawing happens
 * inside the world's frame, through the onRender hook.
 */
#include "app/WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/MixerSoundBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SoundPlayer.h"
#include "game/foundation/GameTitle.h"

namespace {

// As near to the process's start as this code can see; the first-frame line counts from here.
const auto processStart = std::chrono::steady_clock::now();

engine::WindowConfig ConfigFor(const Options& options) {
    engine::WindowConfig config;
    config.title = Misc::kGameTitle;
    // A driven run draws as fast as it can; a person's run waits for the display.
    config.vsync = options.scriptFile.empty() && options.autoplay.empty();
    return config;
}

std::unique_ptr<engine::Renderer> MakeRenderer(const std::string& content) {
    try {
        return engine::CreateGlesRenderer(content);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot start the renderer: ") + e.what());
    }
}

} // namespace

WindowedRun::WindowedRun(GameSession& session, const Options& options)
    : session_(session), options_(options), window_(ConfigFor(options)), events_(window_),
      renderer_(MakeRenderer(options.content)), sound_(std::make_shared<engine::MixerSoundBackend>()),
      screenshots_(options.screenshotDir, !options.screenshotDir.empty() && !options.autoplay.empty()) {
    if (sound_->IsOpen()) engine::SoundPlayer::SetBackend(sound_);
    engine::SetCurrentRenderer(renderer_.get());
    engine::AppLifecycle::AddListener(this);
    events_.SyncScreenSize(); // the scene's start-up already sees the window's size
}

// The session outlives this object, and the hooks set in Boot capture this, so they must not stay
// behind in its world.
WindowedRun::~WindowedRun() {
    engine::AppLifecycle::RemoveListener(this);
    session_.World().onRender = nullptr;
    session_.World().onInput = drive_;
    engine::SoundPlayer::SetBackend(nullptr);
    engine::SetCurrentRenderer(nullptr);
}

void WindowedRun::Boot() {
    ScriptPlayer::Hooks hooks;
    hooks.screenshot = [this](const std::string& file) { return screenshots_.Request(file); };
    session_.Boot(std::move(hooks));
    engine::World& world = session_.World();
    // The handler found after the session's Boot is kept and called from the new one: the window's
    // own taps go first, then the driver's. The destructor puts it back.
    drive_ = world.onInput;
    world.onInput = [this] {
        events_.DispatchTaps();
        if (drive_) drive_();
    };
    world.onRender = [this] { Render(); };
    events_.SyncScreenSize(); // now the scene's canvases exist
    // Counting starts here, so the time spent booting does not become part of the first frame's
    // step.
    lastFrameTicks_ = SDL_GetPerformanceCounter();
}

int WindowedRun::Run() {
    while (Turn()) {}
    return ExitCode();
}

// Returns false so that Turn can store the code and stop in one statement.
bool WindowedRun::End(int code) {
    exitCode_ = code;
    return false;
}

void WindowedRun::OnForeground() {
    // The time away is no frame step: the game goes on from where it stopped.
    lastFrameTicks_ = SDL_GetPerformanceCounter();
}

float WindowedRun::RealStep() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - lastFrameTicks_) / frequency;
    // A frame that comes too early sleeps for the rest. The cast drops the fraction, so 1 ms is
    // added: 2.4 ms missing gives a sleep of 3. The counter is then read again, so the step
    // includes the sleep.
    if (seconds < kMinFrameSeconds) {
        SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - seconds) * 1000.0) + 1);
        now = SDL_GetPerformanceCounter();
        seconds = static_cast<double>(now - lastFrameTicks_) / frequency;
    }
    lastFrameTicks_ = now;
    return static_cast<float>(seconds);
}

bool WindowedRun::Turn() {
    if (exitCode_) return false;
    const bool driven = session_.Driven();
    // Only a person's run in the background blocks here for events, as it has nothing to step; a
    // driven one must go on to play its script.
    events_.Poll(engine::AppLifecycle::InBackground() && !driven ? kBackgroundWaitMs : 0);
    if (events_.QuitRequested()) return End(GameSession::kExitDone);

    if (engine::AppLifecycle::InBackground()) {
        if (driven) {
            session_.StepPaused(GameSession::kFrameStep);
            // Game time does not move in the background, so this separate count lets the time
            // limit end a run that never comes back.
            pausedSeconds_ += GameSession::kFrameStep;
        }
    } else {
        session_.World().Frame(driven ? GameSession::kFrameStep : RealStep());
        // The frame has just been drawn, so a picture that could not be saved ends the run before
        // it is presented.
        if (!screenshots_.Failure().empty()) {
            engine::Log::Error(screenshots_.Failure());
            return End(GameSession::kExitScriptFailed);
        }
        Present();
        if (options_.exitAfterFirstFrame) return End(GameSession::kExitDone);
    }
    if (auto code = session_.Ended()) {
        // The screen that ended the run (the bot stops at the punishment screen) still settles
        // and gets its picture: a few more frames.
        if (*code != GameSession::kExitDone || !screenshots_.Waiting()) return End(*code);
    }
    const double limit = session_.GameSecondsLimit();
    // The two times are compared one by one, not summed: with a limit of 60, 40 s played and 40 s
    // away go on.
    if (engine::Time::time >= limit || pausedSeconds_ >= limit) return End(session_.TimeLimitExitCode());
    return true;
}

void WindowedRun::Render() {
    const glm::ivec2 size = window_.DrawableSize();
    // A window without any area has nothing to draw, and the screenshots are not told of a render.
    if (size.x <= 0 || size.y <= 0) return;
    renderer_->Render(session_.World(), size.x, size.y);
    screenshots_.AfterRender(*renderer_);
}

void WindowedRun::Present() {
    window_.Present();
    // The log line below is written for the first presented frame only.
    if (presented_) return;
    presented_ = true;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    char line[96];
    std::snprintf(line, sizeof line, "first frame presented after %.1f ms, %d draw calls", ms, DrawCalls());
    engine::Log::Info(line);
}

int WindowedRun::DrawCalls() const { return renderer_->DrawCalls(); }
