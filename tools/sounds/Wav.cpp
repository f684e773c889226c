#include "tools/sounds/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sounds {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

float Db(float linear) { return linear > 0.0f ? 20.0f * std::log10(linear) : -120.0f; }

} // namespace

Levels Measure(const Sound& sound) {
    Levels levels;
    levels.seconds = sound.Seconds();
    float peak = 0.0f;
    double energy = 0.0;
    for (float s : sound.samples) {
        peak = std::max(peak, std::abs(s));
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

bool WriteWav(const Sound& sound, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sound.rate));
    Put32(out, static_cast<uint32_t>(sound.rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : sound.samples)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

} // namespace sounds
