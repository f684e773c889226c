// Frame-time figures: percentiles from the millisecond histogram, the exact longest frame, and
// where one frame's time went.
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/FramePhases.h"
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

TEST(FramePhases, EachMarkClosesThePhaseSinceTheLastAndAFrameStartsAtZero) {
    using Phase = engine::FramePhases::Phase;
    engine::FramePhases phases;
    phases.Begin(1000.0);
    phases.End(Phase::Update, 1002.5);
    phases.End(Phase::Wait, 1010.0);
    phases.End(Phase::Draw, 1040.0);
    phases.End(Phase::Draw, 1041.0);    // a phase met twice adds up
    phases.End(Phase::Present, 1040.5); // a clock that stepped back counts nothing
    EXPECT_EQ(phases.Summary(), "update 2.5, wait 7.5, draw 31.0, capture 0.0, present 0.0 ms");
    phases.Begin(2000.0);
    phases.End(Phase::Capture, 2003.0);
    EXPECT_EQ(phases.Summary(), "update 0.0, wait 0.0, draw 0.0, capture 3.0, present 0.0 ms");
}

} // namespace
