#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebEventPump.h"

namespace engine {
class Renderer;
class WebAudioSoundBackend;
} // namespace engine

// The game in a browser page: the same session as a desktop window, drawn by the GL ES renderer
// into the page's WebGL2 canvas once for every frame the browser shows, with Web Audio sound,
// taps from the mouse and fingers, and no frames while the page is hidden. The page gives the
// frame driver its time, events and present: a person plays on real time; a driven run
// (autoplay) and a run asked for `framesPerTurn` step fixed frames of 1/60 s, that many for each
// shown frame, so they repeat exactly and can run faster than life.
class WebRun : private engine::FramePlatform {
public:
    // Throws std::runtime_error when the page gives no WebGL2 context or renderer.
    WebRun(GameSession& session, int framesPerTurn);
    ~WebRun();
    WebRun(const WebRun&) = delete;
    WebRun& operator=(const WebRun&) = delete;

    // Boots the session (throwing what GameSession::Boot throws) and fits it to the canvas.
    void Boot();
    // One shown frame of the page. False once the run is over; ExitCode then says how it ended.
    bool Turn();
    std::optional<int> ExitCode() const { return exitCode_; }
    // Fixed frames for each shown frame from now on; 1 and a run not driven: a person's real time.
    void SetFramesPerTurn(int frames) { session_.Driver().SetFramesPerTurn(frames); }
    // An ad container's word on whether the game can be seen: out of sight, it waits silent.
    void SetViewable(bool viewable) { events_.SetViewable(viewable); }

    // What the page may ask of the game: its frame and game time, the render scale, the last
    // frame's work on the page's thread, the mute, the shown screens, the centre
    // (in CSS pixels of the canvas) of the shown control of that name and of the open choices,
    // and the choice showing the right piece. One JSON object.
    std::string Probe(const std::string& control) const;

private:
    double Now() override;
    void Sleep(double) override {} // the browser's frames set the pace
    bool PollEvents(int waitMs) override;
    void DispatchTaps() override { events_.DispatchTaps(); }
    void Present() override {} // the browser shows the canvas when the turn returns
    void Render();
    // Lets the render scale follow how long the shown frames take.
    void FollowFrameTime();
    // Paints the page around the canvas with the stage as the frame's edges show it.
    void FollowBackdrop();

    GameSession& session_;
    int framesPerTurn_;
    engine::WebCanvas canvas_;
    engine::WebEventPump events_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::shared_ptr<engine::WebAudioSoundBackend> sound_;
    double lastTurnMs_ = 0;
    double lastWorkMs_ = 0; // the last shown frame's own work on the page's thread
    bool prepared_ = false;
    bool drawn_ = false;
    int framesSinceBackdrop_ = 0;
    std::optional<int> exitCode_;
    engine::FrameDriver::Registration render_;
};
