/*
 * Works out the coefficients for the three Biquad shapes. Prepare() supplies the terms they share,
 * and each builder divides by a0 up front, which is why Process() has no a0 in it. The returned
 * filter starts with an empty history.
 */
#include "tools/sounds/Dsp.h"

namespace sounds {
namespace {

struct Coefficients {
    float cosw, alpha;
};

// Needs q above 0 and a frequency below half the rate; a larger q gives a smaller alpha and a
// narrower band.
Coefficients Prepare(float rate, float frequency, float q) {
    const float w = kTau * frequency / rate;
    return {std::cos(w), std::sin(w) / (2.0f * q)};
}

} // namespace

Biquad Biquad::LowPass(float rate, float cutoff, float q) {
    const auto [cosw, alpha] = Prepare(rate, cutoff, q);
    Biquad f;
    const float a0 = 1 + alpha;
    f.b0_ = (1 - cosw) / 2 / a0;
    f.b1_ = (1 - cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * cosw / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(float rate, float cutoff, float q) {
    const auto [cosw, alpha] = Prepare(rate, cutoff, q);
    Biquad f;
    const float a0 = 1 + alpha;
    f.b0_ = (1 + cosw) / 2 / a0;
    f.b1_ = -(1 + cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * cosw / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(float rate, float centre, float q) {
    const auto [cosw, alpha] = Prepare(rate, centre, q);
    Biquad f;
    const float a0 = 1 + alpha;
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * cosw / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

} // namespace sounds
