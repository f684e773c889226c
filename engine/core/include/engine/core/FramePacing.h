#pragma once
#include <cmath>

namespace engine {

// How game time follows the wall clock: the one home of the step clamp, the fixed frames, the
// physics steps a frame may take and the background wait, for the window, the page and headless
// runs alike. The world clamps with it; the frame driver paces its turns with it.
struct FramePacing {
    // A fixed-step frame, and the frame of a headless run.
    static constexpr float kFixedFrame = 1.0f / 60.0f;

    // A frame up to this long advances the game by its real length, so a slow device still plays
    // on real time (its fixed steps run as often as they need); a longer gap (a stall, a return
    // from the background) advances the game only this much.
    float longestStep = 1.0f / 3.0f;
    // Fixed-step mode: every frame is kFixedFrame, framesPerTurn of them a turn, and the wall
    // clock decides nothing, so a seeded run repeats on any machine.
    bool fixedStep = false;
    int framesPerTurn = 1;
    // A real-time turn waits until this much wall time has passed since the last (no vsync).
    double shortestTurn = 0.0;
    // A real-time turn in the background waits this long for the OS's events, not spinning.
    int backgroundWaitMs = 100;

    // The physics steps of physicsStep seconds one frame may run: enough for the longest step,
    // so game time and physics time never part.
    int MostPhysicsSteps(float physicsStep) const {
        return physicsStep > 0 ? static_cast<int>(std::ceil(longestStep / physicsStep)) : 1;
    }

    // A desktop window: real time for a person (no faster than 120 turns a second), fixed
    // frames for a driven run.
    static FramePacing Window(bool fixed) {
        FramePacing pacing;
        pacing.fixedStep = fixed;
        pacing.shortestTurn = 1.0 / 120.0;
        return pacing;
    }
    // A browser page: the browser's frames set the pace.
    static FramePacing Page(bool fixed, int framesPerTurn) {
        FramePacing pacing;
        pacing.fixedStep = fixed;
        pacing.framesPerTurn = framesPerTurn < 1 ? 1 : framesPerTurn;
        return pacing;
    }
    // No window: fixed frames as fast as the CPU allows.
    static FramePacing Headless() {
        FramePacing pacing;
        pacing.fixedStep = true;
        return pacing;
    }
};

} // namespace engine
