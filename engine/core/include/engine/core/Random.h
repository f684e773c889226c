#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A 128-bit identifier, used as a random sort key.
struct Guid {
    std::array<std::uint64_t, 2> bits{};
    // Spelt out: a defaulted <=> cannot be used inside std::pair by every standard library we build with.
    bool operator==(const Guid& other) const { return bits == other.bits; }
    bool operator<(const Guid& other) const { return bits < other.bits; }
    std::string ToString() const;
};

// The one random source of the process. The game never seeds it; the app may, for repeatable runs.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromEntropy();
    // Uniform integer, both ends included. Asserts min <= max.
    static int RangeInclusive(int min, int max);
    // Uniform float in [min, max).
    static float Range(float min, float max);
    static float Value01();
    static Guid NewGuid();
};

} // namespace engine
