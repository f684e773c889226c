#pragma once

namespace engine {

// Process-wide clock. The frame loop writes it; everyone else reads it. timeScale is the one
// place game time is slowed or frozen; anything on real time uses the unscaled values.
struct Time {
    static float timeScale;
    static float deltaTime;         // scaled step of this frame
    static float unscaledDeltaTime; // real step of this frame
    static double time;             // game seconds since start
    static double unscaledTime;     // real seconds since start
    static float fixedDeltaTime;
    static long long frameCount;

    static void Reset() {
        timeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = 0.0;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
    }
};

} // namespace engine
