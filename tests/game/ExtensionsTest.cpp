/*
 * Tests the random pickers and the delayed call in Extensions. The fixture seeds the shared random
 * generator before each test, so the statistical checks draw from a fixed start. The pickers are
 * tried on whole, empty and oversized requests, and their spread is compared with the expected
 * shares. The delay is driven by hand through World::Frame, with the global time scale stopped
 * partway.
 */
#include "game/foundation/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace {

using Misc::Extensions;

class ExtensionsTest : public testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(20240611); }
};

TEST_F(ExtensionsTest, GetRandomElemsOfTheWholeListIsAPermutation) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
    // Asking for all seven and sorting the result exposes a repeated or lost element, whatever the
    // random order was.
    std::vector<int> picked = Extensions::GetRandomElems(list, 7);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "the argument is not changed";
}

TEST_F(ExtensionsTest, GetRandomElemsCountErrors) {
    const std::vector<int> list{1, 2, 3};
    try {
        Extensions::GetRandomElems(list, 4);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "List member is not enough");
    }
    EXPECT_TRUE(Extensions::GetRandomElems(list, 0).empty());
    // A negative count is a different error from too large a count: out_of_range is a logic_error,
    // so a handler for runtime_error does not catch it.
    EXPECT_THROW(Extensions::GetRandomElems(list, -1), std::out_of_range);
}

TEST_F(ExtensionsTest, GetRandomOne) {
    EXPECT_EQ(Extensions::GetRandomOne(std::vector<std::string>{"only"}), "only");
    try {
        Extensions::GetRandomOne(std::vector<int>{});
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "List member is not enough");
    }
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[Extensions::GetRandomOne(std::vector<int>{0, 1, 2})];
    ASSERT_EQ(seen.size(), 3u);
    // Each value is expected 1000 times with a standard deviation of about 26, so 150 leaves wide
    // room while still catching a skewed pick.
    for (auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
}

TEST_F(ExtensionsTest, RandomIndexByWeight) {
    // Zero weights must not be chosen, even at the edges of the range, hence the hundred draws.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Extensions::RandomIndexByWeight({0, 0, 5}), 2);
    EXPECT_EQ(Extensions::RandomIndexByWeight({}), -1);
    // Weights that add up to zero leave nothing to choose and give -1, the same as an empty list.
    EXPECT_EQ(Extensions::RandomIndexByWeight({0, 0}), -1);

    int counts[2] = {0, 0};
    for (int i = 0; i < 4000; ++i) {
        const int index = Extensions::RandomIndexByWeight({3, 1});
        // ASSERT, since a wrong index would write outside counts on the next line.
        ASSERT_TRUE(index == 0 || index == 1) << index;
        ++counts[index];
    }
    // Weights 3 and 1 should split 4000 draws into about 3000 and 1000, a ratio of 3; 2.4 to 3.6
    // is accepted.
    EXPECT_NEAR(static_cast<double>(counts[0]) / counts[1], 3.0, 0.6);
}

TEST_F(ExtensionsTest, ExecuteDelayRunsAfterGameTimeAndStandsStillAtTimeScaleZero) {
    engine::World world;
    auto* owner = world.CreateObject("Owner")->AddComponent<engine::Component>();
    int runs = 0;
    owner->StartRoutine("", Extensions::ExecuteDelay([&] { ++runs; }, 1.0f));

    // Three frames make 0.75 s, still short of the one-second delay.
    for (int i = 0; i < 3; ++i) world.Frame(0.25f);
    EXPECT_EQ(runs, 0);
    engine::Time::timeScale = 0.0f;
    // Five seconds of frames pass here, but at scale zero none of it counts towards the delay.
    for (int i = 0; i < 20; ++i) world.Frame(0.25f);
    EXPECT_EQ(runs, 0);
    // The scale is global, so setting it back also keeps later tests running at normal speed.
    engine::Time::timeScale = 1.0f;
    world.Frame(0.2f);
    // 0.75 + 0.2 + 0.2 = 1.15 s of game time, past the delay.
    world.Frame(0.2f);
    EXPECT_EQ(runs, 1);
    for (int i = 0; i < 10; ++i) world.Frame(0.25f);
    EXPECT_EQ(runs, 1);
}

} // namespace
