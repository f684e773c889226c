#include "engine/core/Random.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

} // namespace

std::string Guid::ToString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(bits[0]),
                  static_cast<unsigned long long>(bits[1]));
    return text;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

void Random::SeedFromEntropy() {
    std::random_device device;
    Engine().seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

int Random::RangeInclusive(int min, int max) {
    assert(min <= max);
    return std::uniform_int_distribution<int>(min, max)(Engine());
}

float Random::Range(float min, float max) {
    if (!(min < max)) return min;
    // Rounding can land a float draw on max itself; the range is documented half-open.
    const float value = std::uniform_real_distribution<float>(min, max)(Engine());
    return value < max ? value : std::nextafter(max, min);
}

float Random::Value01() { return Range(0.0f, 1.0f); }

Guid Random::NewGuid() {
    Guid guid;
    guid.bits[0] = Engine()();
    guid.bits[1] = Engine()();
    return guid;
}

} // namespace engine
