/*
 * Synthesises the music from sine waves and filtered noise, with positions counted in beats and
 * turned into seconds by kBeat. Drums, bass and chords are added straight to one looping mix,
 * while the tune gets a mix of its own so that the echo touches nothing else. The two are then
 * joined, saturated and brought to the final peak, in that order. Both mixes must share one rate
 * and length, since they are added sample by sample.
 */
#include "tools/sounds/Music.h"

#include <array>
#include <memory>
#include <vector>

#include "tools/sounds/Dsp.h"
#include "tools/sounds/Mix.h"

namespace sounds {
namespace {

constexpr int kRate = 22050;
constexpr float kBpm = 112.0f;
constexpr float kBeat = 60.0f / kBpm;
constexpr int kBars = 8;
// 32 beats of 60/112 s make about 17.14 s, which is 378000 samples at kRate.
constexpr float kLength = kBars * 4 * kBeat;

struct Note {
    float beat;   // from the start of the loop
    float length; // in beats
    int midi;
};

// C - G - Am - F, twice: roots for the bass and the chord tones above them.
const std::array<std::array<int, 4>, 4> kChords = {{{36, 60, 64, 67}, {43, 59, 62, 67}, {45, 60, 64, 69}, {41, 60, 65, 69}}};

std::vector<Note> Tune() {
    const std::vector<std::vector<Note>> bars = {
        {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 0.5f, 74}, {2.5f, 0.5f, 72}, {3, 1, 74}},
        {{0, 1, 74}, {1, 0.5f, 71}, {1.5f, 0.5f, 74}, {2, 1.5f, 79}},
        {{0, 0.5f, 72}, {0.5f, 0.5f, 76}, {1, 1, 81}, {2, 0.5f, 79}, {2.5f, 0.5f, 76}, {3, 1, 72}},
        {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 1, 77}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 72}},
        {{0, 0.5f, 76}, {0.5f, 0.5f, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 76}},
        {{0, 0.5f, 74}, {0.5f, 0.5f, 74}, {1, 0.5f, 71}, {1.5f, 0.5f, 74}, {2, 1, 79}, {3, 0.5f, 77}, {3.5f, 0.5f, 76}},
        {{0, 1, 76}, {1, 0.5f, 72}, {1.5f, 0.5f, 76}, {2, 1, 81}, {3, 1, 79}},
        {{0, 1, 81}, {1, 0.5f, 79}, {1.5f, 0.5f, 77}, {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 0.5f, 72}, {3.5f, 0.5f, 74}},
    };
    std::vector<Note> tune;
    for (size_t bar = 0; bar < bars.size(); ++bar)
        for (Note n : bars[bar]) {
            // Bars are written from their own beat 0, so the third bar (index 2) moves its note at
            // 1.5 to beat 9.5 of the loop.
            n.beat += bar * 4.0f;
            tune.push_back(n);
        }
    return tune;
}

float Kick(float t) {
    // The phase is the integral of a pitch that falls from 118 Hz to 48 Hz as 48 + 70 * exp(-t /
    // 0.035). Multiplying t by the falling pitch instead would bend the sweep wrongly.
    const float phase = kTau * (48.0f * t + 70.0f * 0.035f * (1.0f - std::exp(-t / 0.035f)));
    return std::sin(phase) * std::exp(-t / 0.2f);
}

// The first entry weighs hz itself, the second twice hz and so on; a 0 skips a harmonic but keeps
// the place of those after it.
float Tone(float hz, float t, std::initializer_list<float> harmonics) {
    float sum = 0.0f;
    int k = 1;
    for (float h : harmonics) sum += h * std::sin(kTau * hz * k++ * t);
    return sum;
}

// Noise through a filter; each hit gets its own filter and seed, so hits sound alike but alive.
std::function<float(float)> FilteredNoise(Biquad filter, uint32_t seed, float decay) {
    // The filter and noise change with every call, and std::function may copy the lambda, so the
    // copies share one state through the pointer. Use a returned voice for a single hit: a second
    // would carry on from the first one's state.
    auto state = std::make_shared<std::pair<Biquad, Noise>>(filter, Noise(seed));
    return [state, decay](float t) { return state->first.Process(state->second.Next()) * std::exp(-t / decay); };
}

void Drums(Mix& mix) {
    uint32_t seed = 1;
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const float at = beat * kBeat;
        // A kick lasts 0.8 s but a beat about 0.54 s, so tails overlap and the last one wraps into
        // the start of the loop.
        mix.Add(at, 0.8f, 0.95f, Kick);
        if (beat % 2 == 1) {
            // The snare has two layers on beats 2 and 4: this short 185 Hz body and the longer
            // noise below.
            mix.Add(at, 0.3f, 0.3f, [](float t) { return std::sin(kTau * 185.0f * t) * std::exp(-t / 0.05f); });
            mix.Add(at, 0.3f, 0.55f, FilteredNoise(Biquad::BandPass(kRate, 2200, 0.8f), seed++, 0.1f));
        }
        for (int half = 0; half < 2; ++half) {
            // The last off-beat of a bar rings longer, with a decay of 0.09 s against 0.025 s,
            // like an open hi-hat.
            const bool open = half == 1 && beat % 4 == 3;
            mix.Add(at + half * kBeat / 2, 0.2f, half ? 0.2f : 0.13f,
                    FilteredNoise(Biquad::HighPass(kRate, 7000), seed++, open ? 0.09f : 0.025f));
        }
    }
    // A snare roll into the top of the loop.
    for (int i = 0; i < 4; ++i)
        mix.Add((kBars * 4 - 1) * kBeat + i * kBeat / 4, 0.2f, 0.18f + 0.07f * i,
                FilteredNoise(Biquad::BandPass(kRate, 2000, 0.8f), seed++, 0.06f));
}

void Bass(Mix& mix) {
    // Eighth notes on the root, jumping an octave on the off-beats of beat 2 and 4.
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kChords[bar % 4][0];
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float hz = NoteHz(root + ((eighth == 3 || eighth == 7) ? 12 : 0));
            mix.Add((bar * 4 + eighth * 0.5f) * kBeat, kBeat * 0.5f, 0.42f, [hz](float t) {
                return Tone(hz, t, {1.0f, 0.5f, 0.3f, 0.15f, 0.08f}) * Pluck(t, 0.004f, 0.16f) * Swell(t, kBeat * 0.5f, 0.004f, 0.02f);
            });
        }
    }
}

void Chords(Mix& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& chord = kChords[bar % 4];
        // Off-beat stabs, the bounce of a pop groove.
        for (float beat : {0.5f, 1.5f, 2.5f, 3.5f})
            for (size_t n = 1; n < chord.size(); ++n) {
                const float hz = NoteHz(chord[n]);
                mix.Add((bar * 4 + beat) * kBeat, 0.5f, 0.1f, [hz](float t) {
                    // The second tone is 0.3% sharp, so the pair drifts in and out of phase: at
                    // 440 Hz about 1.3 times a second, which thickens the sound.
                    return (Tone(hz, t, {1.0f, 0.35f, 0.12f}) + Tone(hz * 1.003f, t, {0.6f})) * Pluck(t, 0.004f, 0.14f);
                });
            }
        // A soft pad under the whole bar.
        for (size_t n = 1; n < chord.size(); ++n) {
            const float hz = NoteHz(chord[n] - 12);
            mix.Add(bar * 4 * kBeat, 4 * kBeat, 0.05f, [hz](float t) {
                return (Tone(hz, t, {1.0f, 0.2f}) + Tone(hz * 0.997f, t, {0.8f})) * Swell(t, 4 * kBeat, 0.3f, 0.3f);
            });
        }
    }
}

void Lead(Mix& mix) {
    for (const Note& note : Tune()) {
        const float hz = NoteHz(note.midi), length = note.length * kBeat;
        // The voice runs 0.3 s past the written length, so a note fades under the next one instead
        // of stopping dead.
        mix.Add(note.beat * kBeat, length + 0.3f, 0.2f, [hz, length](float t) {
            const float vibrato = 1.0f + 0.004f * std::sin(kTau * 5.5f * t) * std::min(1.0f, t / 0.2f);
            const float tone = Tone(hz * vibrato, t, {1.0f, 0.0f, 0.3f, 0.0f, 0.12f}) + 0.5f * Tone(hz * 2, t, {0.3f});
            return tone * Pluck(t, 0.01f, 0.6f) * Swell(t, length + 0.3f, 0.01f, 0.3f);
        });
    }
}

} // namespace

Sound BackgroundLoop() {
    Mix mix(kRate, kLength, true);
    Drums(mix);
    Bass(mix);
    Chords(mix);
    Mix lead(kRate, kLength, true);
    Lead(lead);
    // Three quarters of a beat is about 0.4 s, and the repeats come in at 0.3, 0.09 and 0.027 of
    // the tune's level.
    lead.Echo(kBeat * 0.75f, 0.3f, 3);
    mix.Add(lead, 1.0f);
    mix.Saturate(1.2f);
    // Normalising comes last because saturation changes the peak; 0.84 is about -1.5 dB.
    Normalize(mix.Result(), 0.84f);
    return mix.Result();
}

} // namespace sounds
