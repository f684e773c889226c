#pragma once
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/Screenshots.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/FramePhases.h"
#include "engine/platform/FrameTimes.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlWindow.h"

namespace engine {
class GlyphsAhead;
class MixerSoundBackend;
class PicturesAhead;
class Renderer;
} // namespace engine

// The game in a window: the same session as a headless run, drawn by the GL ES renderer every
// frame, with sound, taps from the mouse and fingers, and no frames while the app is in the
// background. The window gives the frame driver its time, events and present: a person plays on
// real time; scripted and autoplayed runs step a fixed 1/60 s as fast as frames can be drawn, so
// they repeat.
class WindowedRun : private engine::FramePlatform {
public:
    // Opens the window with its GL ES 3.0 context and renderer; throws std::runtime_error when no
    // window, context or renderer can be made. The audio device (if there is one) and the rest of
    // the renderer come a step a frame after the first frame, while the loading screen shows.
    WindowedRun(GameSession& session, const Options& options);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Shows the loading screen as the first frame, then boots the session (throwing what
    // GameSession::Boot throws) and fits its canvases to the window.
    void Boot();
    // One turn of the loop: the window's events, then one frame drawn and shown, or in the
    // background none. False once the run is over; ExitCode then says how it ended.
    bool Turn();
    // Turns until the run is over; returns the exit code.
    int Run();
    int ExitCode() const { return exitCode_.value_or(GameSession::kExitDone); }
    int DrawCalls() const;
    engine::SdlWindow& Window() { return window_; }

private:
    double Now() override;
    void Sleep(double seconds) override;
    bool PollEvents(int waitMs) override;
    void DispatchTaps() override { events_.DispatchTaps(); }
    void Present() override;

    bool End(int code);
    void ShowLoadingPreview();
    void PrepareNext();
    bool SoundLibraryReady();
    void Render();
    void LogLongFrame(double frameMs) const;

    GameSession& session_;
    Options options_;
    std::shared_future<nlohmann::json> loadingScreen_;       // read while the window opens
    std::shared_ptr<engine::PicturesAhead> loadingPictures_; // its pictures, decoded meanwhile
    std::shared_ptr<engine::GlyphsAhead> loadingGlyphs_;     // and its words' glyphs
    engine::SdlWindow window_;
    engine::SdlEventPump events_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::future<void> soundLibrary_; // opening on a thread of its own after the first frame
    std::shared_ptr<engine::MixerSoundBackend> sound_;
    Screenshots screenshots_;
    bool presented_ = false;
    bool prepared_ = false;
    std::chrono::steady_clock::time_point lastPresent_;
    double longestFrameMs_ = 0;       // between two presented frames, logged at the end
    engine::FrameTimes steadyFrames_; // those once the renderer is prepared and warmed up
    engine::FramePhases phases_;      // of the frame being made
    std::optional<int> exitCode_;
    engine::FrameDriver::Registration render_;
};
