#pragma once

namespace engine {

// Process-wide clock. The frame loop writes it; everyone else reads it. timeScale is the one
// place game time is slowed or frozen; anything on real time uses the unscaled values.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;          // scaled step of this frame
    static inline float unscaledDeltaTime = 0.0f;  // real step of this frame
    static inline double time = 0.0;               // game seconds since start
    static inline double unscaledTime = 0.0;       // real seconds since start
    static inline float fixedDeltaTime = 0.02f;
    static inline long long frameCount = 0;

    static void Reset() {
        timeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = 0.0;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
    }
};

} // namespace engine
