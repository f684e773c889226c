#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sounds {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A fixed noise source: the same seed gives the same sound on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    // In [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// A second-order filter with the usual audio cookbook shapes.
class Biquad {
public:
    static Biquad LowPass(float rate, float cutoff, float q = 0.707f);
    static Biquad HighPass(float rate, float cutoff, float q = 0.707f);
    static Biquad BandPass(float rate, float centre, float q);

    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack then exponential decay, 0 before the start.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    return (t < attack ? t / attack : 1.0f) * std::exp(-t / decay);
}

// Rises over `attack`, holds, falls over `release` to end at `length`.
inline float Swell(float t, float length, float attack, float release) {
    if (t < 0.0f || t > length) return 0.0f;
    return std::min({1.0f, t / attack, (length - t) / release});
}

inline float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

} // namespace sounds
