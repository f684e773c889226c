#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FramePacing.h"
#include "engine/platform/AppLifecycle.h"

namespace engine {

class World;

// What a platform (a window, a page, no screen at all) gives the frame loop: its time, its
// events and the showing of a drawn frame. Nothing else: the driver decides the steps.
class FramePlatform {
public:
    virtual ~FramePlatform() = default;
    // Wall seconds on a clock that never goes back.
    virtual double Now() = 0;
    // Sleeps; a real-time turn that came too soon waits with it.
    virtual void Sleep(double seconds) = 0;
    // Handles the OS's waiting events, first waiting up to waitMs for one; false once the OS or
    // the person asks the app to quit.
    virtual bool PollEvents(int waitMs) = 0;
    // The taps gathered since the last call go to the UI, at the frame's input point.
    virtual void DispatchTaps() = 0;
    // Shows the frame the render phase drew.
    virtual void Present() = 0;
};

// The one frame loop of every platform. Each turn it polls the platform's events, then in the
// foreground runs the world's frames (one of real time, or the fixed-step mode's fixed frames)
// and presents; in the background it runs no frame, and a fixed-step run counts its time away
// on the paused phase instead. The engine and the game put their work in the phases; the world's
// own frame order places them.
class FrameDriver {
public:
    enum class Phase {
        Input,     // after the platform's taps: what drives the game (a script, a bot)
        Ads,       // the ad SDKs' events, after the input as the OS would deliver them
        FixedStep, // each physics step, after the engine's own physics
        Render,    // the last frame of a turn only: the one that is presented
    };

    // Removes its step from the driver when it ends, whichever of the two ends first.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();

    private:
        friend class FrameDriver;
        struct Steps;
        Registration(std::weak_ptr<Steps> steps, int id) : steps_(std::move(steps)), id_(id) {}
        std::weak_ptr<Steps> steps_;
        int id_ = 0;
    };

    // Takes over the world's frame slots, with the engine's physics in the fixed step, and sets
    // the world's pacing; gives them back at its end.
    FrameDriver(World& world, FramePlatform& platform, FramePacing pacing);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The step runs in its phase, after those added before it, while the registration lives.
    [[nodiscard]] Registration Add(Phase phase, std::function<void()> step);
    // The step runs in each background turn of a fixed-step run with the seconds it counts.
    [[nodiscard]] Registration AddPaused(std::function<void(double seconds)> step);
    // Checked after every frame: once it holds, the turn runs no more frames.
    void StopWhen(std::function<bool()> over) { over_ = std::move(over); }

    // One turn; false once the platform was asked to quit.
    bool Turn();

    const FramePacing& Pacing() const { return pacing_; }
    void SetFramesPerTurn(int frames) { pacing_.framesPerTurn = frames < 1 ? 1 : frames; }
    // Seconds a fixed-step run has spent in the background.
    double BackgroundSeconds() const { return backgroundSeconds_; }
    // Whether the last turn ran a frame, and so presented one.
    bool Presented() const { return presented_; }

private:
    void OnForeground();
    float RealStep();
    void RunFrames();
    void RunPhase(Phase phase);

    World& world_;
    FramePlatform& platform_;
    FramePacing pacing_;
    std::shared_ptr<Registration::Steps> steps_;
    std::function<bool()> over_;
    Connection lifecycle_;
    Registration physics_;
    double lastNow_;
    double backgroundSeconds_ = 0.0;
    bool lastFrameOfTurn_ = true;
    bool presented_ = false;
};

} // namespace engine
