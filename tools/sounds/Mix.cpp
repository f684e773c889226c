/*
 * Sums voices, which are functions of time in seconds, into one buffer of samples and then shapes
 * that buffer as a whole. Times become sample indices by rounding, and the loop flag decides
 * whether an index outside the buffer wraps round or is dropped. Echo and Saturate work on what
 * the buffer holds when they are called, so they belong after the voices they should affect.
 */
#include "tools/sounds/Mix.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sounds {

Mix::Mix(int rate, float seconds, bool loop) : loop_(loop) {
    sound_.rate = rate;
    sound_.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

void Mix::Add(float start, float length, float gain, const std::function<float(float)>& voice) {
    const long size = static_cast<long>(sound_.samples.size());
    const long first = std::lround(start * sound_.rate);
    const long count = std::lround(length * sound_.rate);
    // Every voice fades over its last few milliseconds, so cutting it off never clicks.
    const long fade = std::max(1L, std::min(count / 2, static_cast<long>(sound_.rate / 200)));
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // C++ keeps the sign in %, so the second step lifts a negative index: with size 10, -3
        // becomes 7.
        if (loop_) at = ((at % size) + size) % size;
        else if (at < 0 || at >= size) continue;
        const float tail = std::min(1.0f, static_cast<float>(count - i) / fade);
        // The voice is called in rising time order, which voices that carry filter state depend
        // on.
        sound_.samples[static_cast<size_t>(at)] += gain * tail * voice(static_cast<float>(i) / sound_.rate);
    }
}

void Mix::Add(const Mix& other, float gain) {
    assert(other.sound_.samples.size() == sound_.samples.size() && "mixes of one length");
    for (size_t i = 0; i < sound_.samples.size(); ++i) sound_.samples[i] += gain * other.sound_.samples[i];
}

void Mix::Echo(float delay, float feedback, int repeats) {
    // Repeats read this untouched copy, otherwise echoes would be echoed again within one pass.
    const std::vector<float> dry = sound_.samples;
    const long size = static_cast<long>(dry.size());
    const long step = std::lround(delay * sound_.rate);
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        for (long i = 0; i < size; ++i) {
            long from = i - step * r;
            if (loop_) from = ((from % size) + size) % size;
            else if (from < 0) continue;
            sound_.samples[static_cast<size_t>(i)] += gain * dry[static_cast<size_t>(from)];
        }
    }
}

void Mix::Saturate(float drive) {
    // Dividing by tanh(drive) keeps a sample of 1 at 1; drive must not be zero.
    for (float& s : sound_.samples) s = std::tanh(s * drive) / std::tanh(drive);
}

} // namespace sounds
