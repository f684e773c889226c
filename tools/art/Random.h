#pragma once
#include <cstdint>
#include <string_view>

namespace art {

// A small fixed generator: the same seed gives the same pictures on every machine and run.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}

    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [0, 1).
    float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

    static uint32_t Hash(std::string_view text) {
        uint32_t h = 2166136261u;
        for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return h;
    }

private:
    uint32_t state_;
};

} // namespace art
