// Frame-time figures: percentiles from the millisecond histogram, the exact longest frame.
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/FrameTimes.h"

namespace {

using engine::FrameTimes;

TEST(FrameTimes, PercentilesFollowTheFramesAndTheLongestIsExact) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0.0);
    for (int i = 0; i < 90; ++i) times.Add(16.4);
    for (int i = 0; i < 9; ++i) times.Add(33.2);
    times.Add(120.7);
    EXPECT_EQ(times.Count(), 100);
    EXPECT_EQ(times.Percentile(0.5), 17.0); // the bucket's upper edge
    EXPECT_EQ(times.Percentile(0.95), 34.0);
    EXPECT_EQ(times.Percentile(1.0), 120.7); // never past the longest frame
    EXPECT_DOUBLE_EQ(times.Longest(), 120.7);
    EXPECT_EQ(times.Summary(), "100 frames: median 17 ms, p95 34 ms, longest 120.7 ms");
}

TEST(FrameTimes, AFramePastTheLastBucketOrABackwardClockIsKeptInRange) {
    FrameTimes times;
    times.Add(5000.0);
    times.Add(-3.0);
    times.Add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(times.Count(), 1);
    EXPECT_DOUBLE_EQ(times.Longest(), 5000.0);
    EXPECT_EQ(times.Percentile(0.5), static_cast<double>(FrameTimes::kBuckets));
}

} // namespace
