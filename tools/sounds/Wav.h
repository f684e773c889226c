#pragma once
#include <filesystem>
#include <vector>

namespace sounds {

// Samples in [-1, 1] at a sample rate: one mono sound.
struct Sound {
    int rate = 44100;
    std::vector<float> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / rate; }
};

// Level measurements, as a mixing desk would show them.
struct Levels {
    float seconds = 0.0f;
    float peakDb = 0.0f;
    float rmsDb = 0.0f;
    int clipped = 0; // samples at or past full scale
};

Levels Measure(const Sound& sound);

// Brings the loudest sample to `peak` (linear, below 1).
void Normalize(Sound& sound, float peak);

// Ogg Vorbis, mono, at the given quality (0 to 1): a tenth of the size of PCM at no audible loss
// for these sounds, which the desktop's mixer and the browser's Web Audio both decode. The exact
// sample count is kept, so a loop still joins where it should.
bool WriteOgg(const Sound& sound, const std::filesystem::path& file, float quality = 0.4f);

} // namespace sounds
