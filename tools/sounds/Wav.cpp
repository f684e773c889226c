/*
 * Measures a sound's peak, average level and clipping, and scales a sound to a chosen peak, with
 * silence handled apart because it has no logarithm and nothing to scale by.
 */
#include "tools/sounds/Wav.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

float Db(float linear) { return linear > 0.0f ? 20.0f * std::log10(linear) : -120.0f; }

} // namespace

Levels Measure(const Sound& sound) {
    Levels levels;
    levels.seconds = sound.Seconds();
    float peak = 0.0f;
    double energy = 0.0;
    for (float s : sound.samples) {
        peak = std::max(peak, std::abs(s));
        // Summed in double, as a float total would lose small squares over a long sound.
        energy += static_cast<double>(s) * s;
        if (std::abs(s) >= 1.0f) ++levels.clipped;
    }
    levels.peakDb = Db(peak);
    levels.rmsDb = sound.samples.empty() ? -120.0f : Db(static_cast<float>(std::sqrt(energy / sound.samples.size())));
    return levels;
}

void Normalize(Sound& sound, float peak) {
    float loudest = 0.0f;
    for (float s : sound.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    for (float& s : sound.samples) s *= peak / loudest;
}

} // namespace sounds
