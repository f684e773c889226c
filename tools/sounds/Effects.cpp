/*
 * Builds a camera shutter and a splash of water from short envelopes over filtered noise and
 * simple waves, layered in a Mix and then normalised. The Filtered() layers and the winder keep
 * state between calls, so each needs to be called one time per sample, in order. Seeds are fixed,
 * so the sounds come out the same on each run.
 */
#include <memory>

#include "tools/sounds/Dsp.h"
#include "tools/sounds/Effects.h"
#include "tools/sounds/Mix.h"

namespace sounds {
namespace {

constexpr int kRate = 44100;

std::function<float(float)> Filtered(Biquad filter, uint32_t seed, std::function<float(float)> envelope) {
    // Copies of the returned function share this filter and noise; each call to Filtered() makes a
    // fresh pair, so layers do not disturb each other.
    auto f = std::make_shared<Biquad>(filter);
    auto noise = std::make_shared<Noise>(seed);
    return [=](float t) { return f->Process(noise->Next()) * envelope(t); };
}

void Click(Mix& mix, float at, float pitch, uint32_t seed) {
    mix.Add(at, 0.05f, 0.9f, Filtered(Biquad::HighPass(kRate, 2500), seed, [](float t) { return Pluck(t, 0.0003f, 0.004f); }));
    mix.Add(at, 0.05f, 0.35f, [pitch](float t) { return std::sin(kTau * pitch * t) * Pluck(t, 0.0005f, 0.008f); });
    mix.Add(at, 0.08f, 0.5f, [](float t) { return std::sin(kTau * 160.0f * t) * Pluck(t, 0.001f, 0.015f); });
}

} // namespace

Sound Shutter() {
    const float length = 0.5f;
    Mix mix(kRate, length, false);
    Click(mix, 0.0f, 3200.0f, 1);
    Click(mix, 0.065f, 2600.0f, 2);
    // The winder: a motor whose pitch climbs, chattering through its gears.
    auto phase = std::make_shared<float>(0.0f);
    auto body = std::make_shared<Biquad>(Biquad::BandPass(kRate, 1400, 1.0f));
    mix.Add(0.12f, 0.34f, 0.45f, [=](float t) {
        // Climbs from 170 to 290 Hz in the first 0.25 s; summing the phase keeps the sawtooth
        // unbroken meanwhile.
        const float hz = 170.0f + 120.0f * std::min(1.0f, t / 0.25f);
        *phase += hz / kRate;
        *phase -= std::floor(*phase);
        const float gears = 0.6f + 0.4f * std::sin(kTau * 38.0f * t);
        return body->Process(2.0f * *phase - 1.0f) * gears * Swell(t, 0.34f, 0.02f, 0.1f);
    });
    // Same start, length and envelope as the motor, so the hiss begins and ends with it.
    mix.Add(0.12f, 0.34f, 0.08f,
            Filtered(Biquad::BandPass(kRate, 3000, 1.5f), 3, [](float t) { return Swell(t, 0.34f, 0.02f, 0.1f); }));
    Sound sound = mix.Result();
    Normalize(sound, 0.89f);
    return sound;
}

Sound Splash() {
    const float length = 1.0f;
    Mix mix(kRate, length, false);
    // The hit: bright spray, a body of water, a low slosh, each fading at its own pace.
    mix.Add(0.0f, 0.4f, 0.6f, Filtered(Biquad::HighPass(kRate, 3500), 1, [](float t) { return Pluck(t, 0.002f, 0.06f); }));
    mix.Add(0.0f, 0.7f, 1.0f, Filtered(Biquad::BandPass(kRate, 900, 0.7f), 2, [](float t) { return Pluck(t, 0.004f, 0.16f); }));
    mix.Add(0.01f, 0.9f, 1.2f, Filtered(Biquad::LowPass(kRate, 380), 3, [](float t) { return Pluck(t, 0.02f, 0.25f); }));
    // Bubbles: each rings at a pitch that rises as it shrinks.
    Noise random(7);
    for (int i = 0; i < 16; ++i) {
        // The power gathers bubbles near the hit: a draw of 0.25 gives 0.125 and so a start at
        // 0.11 s.
        const float at = 0.03f + 0.65f * std::pow(random.Range(0.0f, 1.0f), 1.5f);
        const float hz = random.Range(450.0f, 1500.0f), decay = random.Range(0.015f, 0.05f);
        const float gain = random.Range(0.15f, 0.35f) * (1.0f - at);
        mix.Add(at, 0.15f, gain, [hz, decay](float t) {
            // This is the integral of hz * (1 + 3t), so a 1000 Hz bubble has risen to 1150 Hz
            // after 0.05 s.
            const float phase = kTau * hz * (t + 0.5f * 3.0f * t * t);
            return std::sin(phase) * Pluck(t, 0.001f, decay);
        });
    }
    // A few late drips falling back.
    for (float at : {0.42f, 0.58f, 0.71f})
        mix.Add(at, 0.08f, 0.12f, [at](float t) {
            // Later drips start higher: 2504 Hz for the one at 0.42 s, 2852 Hz for the one at 0.71
            // s.
            const float hz = 2000.0f + at * 1200.0f;
            return std::sin(kTau * hz * (t + 2.0f * t * t)) * Pluck(t, 0.0005f, 0.02f);
        });
    Sound sound = mix.Result();
    Normalize(sound, 0.89f);
    return sound;
}

} // namespace sounds
