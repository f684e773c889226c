#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <SDL2/SDL.h>

#include "app/ContentLoad.h"
#include "app/LoadingPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/MixerSoundBackend.h"
#include "engine/platform/UtcClock.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/SoundPlayer.h"
#include "game/foundation/GameTitle.h"

namespace {

// As near to the process's start as this code can see; the first-frame line counts from here.
const auto processStart = std::chrono::steady_clock::now();

engine::WindowConfig ConfigFor(const Options& options) {
    engine::WindowConfig config;
    config.title = Misc::kGameTitle;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    // A driven run draws as fast as it can; a person's run waits for the display.
    config.vsync = options.scriptFile.empty() && options.autoplay.empty();
    return config;
}

} // namespace

WindowedRun::WindowedRun(GameSession& session, const Options& options)
    : session_(session), options_(options),
      loadingScreen_(std::async(std::launch::async, LoadingPreview::ReadNode, std::string(kGameScene))),
      window_(ConfigFor(options)), events_(window_),
      renderer_(engine::CreateGlesRenderer(options.content)),
      screenshots_(options.screenshotDir, !options.screenshotDir.empty() && !options.autoplay.empty()) {
    engine::SetCurrentRenderer(renderer_.get());
    lifecycle_ = engine::AppLifecycle::Connect(*this);
    events_.SyncScreenSize(); // the scene's start-up already sees the window's size
}

WindowedRun::~WindowedRun() {
    if (presented_) {
        char line[64];
        std::snprintf(line, sizeof line, "longest frame %.1f ms", longestFrameMs_);
        engine::Log::Info(line);
    }
    lifecycle_.Disconnect();
    session_.World().onRender = nullptr;
    session_.World().onInput = drive_;
    engine::SoundPlayer::SetBackend(nullptr);
    engine::SetCurrentRenderer(nullptr);
}

void WindowedRun::Boot() {
    ShowLoadingPreview();
    ScriptPlayer::Hooks hooks;
    hooks.screenshot = [this](const std::string& file) { return screenshots_.Request(file); };
    session_.Boot(std::move(hooks));
    engine::World& world = session_.World();
    drive_ = world.onInput;
    world.onInput = [this] {
        events_.DispatchTaps();
        if (drive_) drive_();
    };
    world.onRender = [this] { Render(); };
    events_.SyncScreenSize(); // now the scene's canvases exist
    lastFrameTicks_ = SDL_GetPerformanceCounter();
}

int WindowedRun::Run() {
    while (Turn()) {}
    return ExitCode();
}

bool WindowedRun::End(int code) {
    exitCode_ = code;
    return false;
}

void WindowedRun::OnForeground() {
    // The time away is no frame step: the game goes on from where it stopped. The world's clock
    // went on meanwhile (a driven run counts its own time away).
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (!session_.Driven())
        engine::UtcClock::Advance(static_cast<double>(now - lastFrameTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrameTicks_ = now;
}

float WindowedRun::RealStep() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - lastFrameTicks_) / frequency;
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
    events_.Poll(engine::AppLifecycle::InBackground() && !driven ? kBackgroundWaitMs : 0);
    if (events_.QuitRequested()) return End(GameSession::kExitDone);

    if (engine::AppLifecycle::InBackground()) {
        if (driven) {
            session_.StepPaused(GameSession::kFrameStep);
            pausedSeconds_ += GameSession::kFrameStep;
        }
    } else {
        session_.World().Frame(driven ? GameSession::kFrameStep : RealStep());
        if (!screenshots_.Failure().empty()) {
            engine::Log::Error(screenshots_.Failure());
            return End(GameSession::kExitScriptFailed);
        }
        Present();
        if (options_.exitAfterFirstFrame) return End(GameSession::kExitDone);
        if (!prepared_) PrepareNext();
    }
    if (auto code = session_.Ended()) {
        // The screen that ended the run (the bot stops at the punishment screen) still settles
        // and gets its picture: a few more frames.
        if (*code != GameSession::kExitDone || !screenshots_.Waiting()) return End(*code);
    }
    const double limit = session_.GameSecondsLimit();
    if (engine::Time::time >= limit || pausedSeconds_ >= limit) return End(session_.TimeLimitExitCode());
    return true;
}

void WindowedRun::ShowLoadingPreview() {
    const std::vector<engine::GameObject*> preview = LoadingPreview::Build(loadingScreen_.get(), kGameScene);
    if (preview.empty()) return;
    events_.SyncScreenSize();
    Render();
    Present();
    LoadingPreview::Remove(preview);
}

void WindowedRun::PrepareNext() {
    if (!sound_) {
        sound_ = std::make_shared<engine::MixerSoundBackend>();
        if (sound_->IsOpen()) engine::SoundPlayer::SetBackend(sound_);
    } else if (!renderer_->PrepareStep()) {
        prepared_ = true;
    }
}

void WindowedRun::Render() {
    const glm::ivec2 size = window_.RenderSize();
    if (size.x <= 0 || size.y <= 0) return;
    window_.AwaitShownFrame();
    window_.BeginFrame();
    renderer_->Render(session_.World(), engine::BuildScreenDrawList(session_.World(), size), size.x, size.y);
    screenshots_.AfterRender(*renderer_);
}

void WindowedRun::Present() {
    window_.Present();
    const auto now = std::chrono::steady_clock::now();
    if (presented_) {
        const double frameMs = std::chrono::duration<double, std::milli>(now - lastPresent_).count();
        longestFrameMs_ = std::max(longestFrameMs_, frameMs);
        lastPresent_ = now;
        // A driven run steps as fast as it can draw, and its frames say nothing of what a person sees.
        if (prepared_ && !session_.Driven() && window_.OnFrameShown(frameMs)) events_.SyncScreenSize();
        return;
    }
    lastPresent_ = now;
    presented_ = true;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    char line[96];
    std::snprintf(line, sizeof line, "first frame presented after %.1f ms, %d draw calls", ms, DrawCalls());
    engine::Log::Info(line);
}

int WindowedRun::DrawCalls() const { return renderer_->DrawCalls(); }
