/*
 * Synthesises two crowd sounds, a cheer and a sigh of disappointment, by layering many single
 * voices over filtered noise, with claps and a whistle added to the cheer. Each layer is a
 * function of time handed to a Mix with a start, a length and a gain. Voices, roars and claps
 * carry filter and noise state from call to call, so their functions must be called one time per
 * sample and in order. The seeds are fixed, so a run repeats exactly.
 */
#include <array>
#include <memory>

#include "tools/sounds/Dsp.h"
#include "tools/sounds/Effects.h"
#include "tools/sounds/Mix.h"

namespace sounds {
namespace {

constexpr int kRate = 44100;

// A vowel as its three strongest resonances.
using Vowel = std::array<float, 3>;
const Vowel kAh = {750, 1200, 2600}, kEh = {550, 1800, 2500}, kOo = {350, 850, 2300}, kAw = {620, 950, 2400};

struct Voice {
    float start, length, pitch, gain;
    Vowel vowel;
};

// One voice: a buzzy source at a gliding pitch, shaped by the vowel's resonances.
std::function<float(float)> Sing(const Voice& v, std::function<float(float)> glide, uint32_t seed) {
    // Held through a shared pointer because std::function may copy its callable; the copies then
    // go on using one phase and one filter history.
    struct State {
        std::array<Biquad, 3> formants;
        Noise breath;
        float phase = 0.0f;
    };
    auto s = std::make_shared<State>(State{
        {Biquad::BandPass(kRate, v.vowel[0], 6), Biquad::BandPass(kRate, v.vowel[1], 8), Biquad::BandPass(kRate, v.vowel[2], 10)},
        Noise(seed)});
    // The seed also spreads the vibrato between 5.0 and 7.4 Hz: seed 100 gives 100 % 7 = 2 and so
    // 5.8 Hz.
    const float wobble = 5.0f + (seed % 7) * 0.4f;
    return [s, v, glide, wobble](float t) {
        const float hz = v.pitch * glide(t) * (1.0f + 0.015f * std::sin(kTau * wobble * t));
        // Phase counts cycles and is summed sample by sample, which keeps the wave unbroken while
        // the pitch moves.
        s->phase += hz / kRate;
        s->phase -= std::floor(s->phase);
        const float source = (2.0f * s->phase - 1.0f) + 0.15f * s->breath.Next();
        const float voiced = s->formants[0].Process(source) + 0.7f * s->formants[1].Process(source) +
                             0.3f * s->formants[2].Process(source);
        return voiced * Swell(t, v.length, 0.07f, v.length * 0.45f);
    };
}

void Roar(Mix& mix, float length, float gain, float centre, uint32_t seed) {
    auto filter = std::make_shared<Biquad>(Biquad::BandPass(kRate, centre, 0.6f));
    auto noise = std::make_shared<Noise>(seed);
    mix.Add(0.0f, length, gain, [=](float t) { return filter->Process(noise->Next()) * Swell(t, length, 0.12f, length * 0.5f); });
}

void Clap(Mix& mix, float at, float gain, uint32_t seed) {
    auto filter = std::make_shared<Biquad>(Biquad::BandPass(kRate, 1100.0f + (seed % 5) * 150.0f, 1.2f));
    auto noise = std::make_shared<Noise>(seed);
    // A clap is a few quick bursts as the palms meet, then a short ring.
    mix.Add(at, 0.08f, gain, [=](float t) {
        // Pluck() is 0 before its start, so the bursts come in at 0, 6 and 12 ms; the last decays
        // four times slower, which makes the ring.
        const float bursts = Pluck(t, 0.0005f, 0.003f) + 0.8f * Pluck(t - 0.006f, 0.0005f, 0.003f) +
                             0.6f * Pluck(t - 0.012f, 0.0005f, 0.012f);
        return filter->Process(noise->Next()) * bursts;
    });
}

} // namespace

Sound Cheers() {
    const float length = 2.0f;
    Mix mix(kRate, length, false);
    Noise random(11);
    const Vowel vowels[] = {kAh, kEh, kOo, kEh};
    for (int i = 0; i < 28; ++i) {
        // Braces evaluate left to right, so the draws fall in field order; adding or moving one
        // changes the voices and claps that follow.
        Voice v{random.Range(0.0f, 0.3f), random.Range(0.9f, 1.6f), random.Range(190.0f, 440.0f), random.Range(0.5f, 1.0f),
                vowels[i % 4]};
        v.length = std::min(v.length, length - v.start);
        // A cheer leaps up, then sinks a little as the breath runs out.
        auto glide = [](float t) { return 1.0f + 0.25f * std::min(1.0f, t / 0.12f) - 0.12f * t; };
        mix.Add(v.start, v.length, v.gain * 0.35f, Sing(v, glide, 100 + i));
    }
    Roar(mix, length, 0.5f, 900.0f, 3);
    for (int i = 0; i < 70; ++i) {
        // The power crowds claps toward the start: a draw of 0.5 lands at 0.79 s instead of 0.97
        // s. The latest begins by 1.89 s, and its 0.08 s still fit the sound.
        const float at = 0.04f + 1.85f * std::pow(random.Range(0.0f, 1.0f), 1.3f);
        Clap(mix, at, random.Range(1.2f, 2.4f), 500 + i);
    }
    // A whistle over the crowd.
    mix.Add(0.35f, 0.5f, 0.12f, [](float t) {
        const float hz = 2300.0f + 500.0f * std::min(1.0f, t / 0.15f);
        return std::sin(kTau * hz * t) * Swell(t, 0.5f, 0.03f, 0.15f);
    });
    Sound sound = mix.Result();
    // Fades the last 0.35 s of the whole mix toward zero, whatever layers are still sounding.
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] *= std::min(1.0f, (length - static_cast<float>(i) / kRate) / 0.35f);
    Normalize(sound, 0.89f);
    return sound;
}

Sound Aww() {
    const float length = 1.5f;
    Mix mix(kRate, length, false);
    Noise random(23);
    for (int i = 0; i < 24; ++i) {
        // The latest end is 0.12 + 1.35 = 1.47 s, inside the sound, so the length is not clamped
        // as it is in Cheers().
        Voice v{random.Range(0.0f, 0.12f), random.Range(1.1f, 1.35f), random.Range(240.0f, 460.0f), random.Range(0.5f, 1.0f),
                i % 3 ? kAw : kAh};
        // Disappointment sags: the pitch falls away through the sound.
        auto glide = [](float t) { return 1.05f * std::exp(-0.45f * t) + 0.05f * std::min(1.0f, t / 0.1f); };
        mix.Add(v.start, v.length, v.gain * 0.35f, Sing(v, glide, 300 + i));
    }
    Roar(mix, length, 0.25f, 600.0f, 5);
    Sound sound = mix.Result();
    Normalize(sound, 0.89f);
    return sound;
}

} // namespace sounds
