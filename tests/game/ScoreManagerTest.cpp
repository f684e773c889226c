/*
 * Checks the random scores by drawing each one many times and comparing how often the values
 * occur. Histogram does the counting, and the fixture reseeds before each test so the counts
 * repeat.
 */
#include "game/flow/ScoreManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "engine/core/Random.h"

namespace {

// Divided by ten this gives a tolerance of 400. For two even values, 2000 are expected with a
// standard deviation of about 32, so chance alone hardly ever fails the test.
constexpr int kDraws = 4000;

// A value gets a key only once it is drawn, so the map's size is the number of different values
// seen.
std::map<int, int> Histogram(const std::function<int()>& draw) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[draw()];
    return counts;
}

class ScoreManagerTest : public testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(99); }
    Manager::ScoreManager scores;
};

TEST_F(ScoreManagerTest, SinglePickScoresAreTwoValuesAboutHalfEach) {
    const auto correct = Histogram([&] { return scores.RandomScoreBySingleCorrect(); });
    const auto error = Histogram([&] { return scores.RandomScoreBySingleError(); });
    for (auto [counts, low, high] : {std::tuple{correct, 5, 6}, std::tuple{error, 1, 3}}) {
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_NEAR(counts[low], kDraws / 2, kDraws / 10);
        EXPECT_NEAR(counts[high], kDraws / 2, kDraws / 10);
    }
}

TEST_F(ScoreManagerTest, JudgeCardByCorrectCount) {
    struct Row {
        int correctNum, low, high;
    };
    // Counts 1 to 4 give the pair 2n and 2n + 1, so 3 gives 6 or 7. Anything outside that range,
    // negative or too large, falls back to 1.
    const Row rows[] = {{-1, 1, 1}, {0, 1, 1}, {1, 2, 3}, {2, 4, 5}, {3, 6, 7}, {4, 8, 9}, {5, 1, 1}, {6, 1, 1}};
    for (const Row& row : rows) {
        const auto counts = Histogram([&] { return scores.RandomScoreByCorrectNum(row.correctNum); });
        std::map<int, int> expected;
        for (int v = row.low; v <= row.high; ++v) expected[v] = 0;
        ASSERT_EQ(counts.size(), expected.size()) << "correctNum " << row.correctNum;
        for (auto& [value, count] : counts) {
            EXPECT_TRUE(expected.contains(value)) << "correctNum " << row.correctNum << " gave " << value;
            EXPECT_NEAR(count, kDraws / static_cast<int>(expected.size()), kDraws / 10) << "correctNum " << row.correctNum;
        }
    }
}

} // namespace
