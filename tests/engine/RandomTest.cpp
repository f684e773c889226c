/*
 * Checks the bounds, repeatability and spread of Random. The generator is shared static state, so
 * every test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, RangeInclusiveHitsBothEndsAndNothingOutside) {
    Random::Seed(7);
    std::set<int> seen;
    // With 2000 draws over six values a missing one is next to impossible, and the fixed seed
    // repeats the same draws.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::RangeInclusive(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
}

TEST(RandomTest, FloatRangeStaysInsideTheHalfOpenInterval) {
    Random::Seed(11);
    for (int i = 0; i < 10000; ++i) {
        // Only some 840 floats fit in this range, so rounding could easily land on the excluded
        // upper end.
        const float v = Random::Range(1.0f, 1.0001f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LT(v, 1.0001f);
        const float unit = Random::Value01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

struct Draws {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<Guid> guids;
    bool operator==(const Draws&) const = default;
};

Draws DrawAfterSeed(std::uint64_t seed) {
    Random::Seed(seed);
    Draws d;
    // Mixes the three kinds of draw, so all of them must follow from the seed.
    for (int i = 0; i < 20; ++i) {
        d.ints.push_back(Random::RangeInclusive(0, 1000));
        d.floats.push_back(Random::Range(-1.0f, 1.0f));
        d.guids.push_back(Random::NewGuid());
    }
    return d;
}

TEST(RandomTest, SeedMakesSequencesRepeatable) {
    EXPECT_EQ(DrawAfterSeed(42), DrawAfterSeed(42));
    EXPECT_NE(DrawAfterSeed(42).ints, DrawAfterSeed(43).ints);
}

TEST(RandomTest, GuidsDifferAndPrintAs32HexDigits) {
    Random::SeedFromEntropy();
    std::set<Guid> guids;
    for (int i = 0; i < 1000; ++i) guids.insert(Random::NewGuid());
    EXPECT_EQ(guids.size(), 1000u);
    const std::string text = Random::NewGuid().ToString();
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
}

} // namespace
