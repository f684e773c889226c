#include "engine/core/Random.h"

#include "engine/core/Session.h"
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// Unseeded, as a fresh process is: a session that wants a repeatable run seeds it after.
const Session::Piece piece("random source", [] { Random::SeedFromEntropy(); });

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

// The draws are spelt out rather than taken from <random>'s distributions, whose algorithms each
// standard library chooses: a seed then gives the same run on the desktop and in the browser.
int Random::RangeInclusive(int min, int max) {
    assert(min <= max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = top - top % span; // below it every remainder is equally likely
    std::uint64_t draw = Engine()();
    while (draw >= limit) draw = Engine()();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    if (!(min < max)) return min;
    const float unit = static_cast<float>(Engine()() >> 40) * 0x1.0p-24f; // 24 random bits: [0, 1)
    // Rounding can land a draw on max itself; the range is documented half-open.
    const float value = min + (max - min) * unit;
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
