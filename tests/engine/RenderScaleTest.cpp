/*
 * Feeds made-up frame times to RenderScale and checks how the resolution scale and the quality
 * tier respond: slow frames lower the scale, full-rate ones raise it again, and a slow start goes
 * on to lower the tier. No clock or graphics is involved, so the results depend only on the
 * numbers and their order. A last test checks the starting tier chosen from a renderer's name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderScale.h"

using engine::QualityTier;
using engine::RenderScale;

namespace {

// Feeds frames of one length until the scale moves or `limit` frames pass; the frames it took.
int FramesUntilChange(RenderScale& scale, double ms, int limit = 5000) {
    // Counts from 1, so the result includes the frame that made the change; -1 means none came
    // within the limit. The scale keeps its state between calls, so successive calls continue one
    // run.
    for (int i = 1; i <= limit; ++i)
        if (scale.OnFrame(ms)) return i;
    return -1;
}

TEST(RenderScaleTest, StartsAtTheDeviceRatioCappedAndNeverGoesBelowOnePixelPerUnit) {
    struct Case {
        float ratio, start, floor;
    };
    // The ratio is capped at 2. One below 1 is its own floor, so 0.5 stays 0.5, while 0 and NaN
    // are unusable and count as 1.
    for (const Case c : {Case{3.0f, 2.0f, 1.0f}, Case{2.0f, 2.0f, 1.0f}, Case{1.5f, 1.5f, 1.0f}, Case{1.0f, 1.0f, 1.0f},
                         Case{0.5f, 0.5f, 0.5f}, Case{0.0f, 1.0f, 1.0f}, Case{NAN, 1.0f, 1.0f}}) {
        RenderScale scale(c.ratio);
        EXPECT_EQ(scale.Scale(), c.start) << c.ratio;
        // Runs until 5000 slow frames in a row change nothing, which means the floor has been
        // reached.
        while (FramesUntilChange(scale, 200.0) > 0) {}
        EXPECT_EQ(scale.Scale(), c.floor) << c.ratio;
    }
}

TEST(RenderScaleTest, LongFramesStepDownAndFullRateStepsBackUpToTheCeiling) {
    RenderScale scale(3.0f);
    // The step comes with the last frame of the window and not before, however slow the frames
    // are.
    EXPECT_EQ(FramesUntilChange(scale, 40.0), RenderScale::kWindowFrames);
    EXPECT_EQ(scale.Scale(), 2.0f - RenderScale::kStep);
    // Jitter around 60 fps moves nothing.
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(scale.OnFrame(i % 2 ? 19.0 : 21.0));
    // Full rate for long enough brings it back, and no further than the ceiling.
    while (FramesUntilChange(scale, 16.7) > 0) {}
    EXPECT_EQ(scale.Scale(), scale.Ceiling());
    // A broken timer's readings count for nothing.
    for (double bad : {-5.0, double(NAN), double(INFINITY)}) EXPECT_FALSE(scale.OnFrame(bad));
}

TEST(RenderScaleTest, AScaleFoundTooSlowWaitsLongerEachTimeBeforeItIsTriedAgain) {
    RenderScale scale(2.0f);
    int previousWait = 0;
    // Each round drops from 2.0 to 1.75 and climbs back. The wait before the climb has to grow
    // strictly, so a device that cannot hold the higher scale switches less and less often.
    for (int round = 0; round < 3; ++round) {
        ASSERT_GT(FramesUntilChange(scale, 40.0), 0);
        ASSERT_EQ(scale.Scale(), 1.75f);
        const int wait = FramesUntilChange(scale, 16.7);
        ASSERT_EQ(scale.Scale(), 2.0f);
        EXPECT_GE(wait, RenderScale::kFirstHoldFrames);
        EXPECT_GT(wait, previousWait);
        previousWait = wait;
    }
}

TEST(RenderScaleTest, TheTierCapsTheScaleAndStepsDownWhenTheFirstFramesAreSlowAtTheFloor) {
    struct Case {
        QualityTier tier;
        float start;
    };
    // The ratio of 3 is above every cap, so the starting scale shows the tier's cap itself.
    for (const Case c : {Case{QualityTier::High, 2.0f}, Case{QualityTier::Medium, 1.5f}, Case{QualityTier::Low, 1.0f}})
        EXPECT_EQ(RenderScale(3.0f, c.tier).Scale(), c.start) << static_cast<int>(c.tier);

    RenderScale slow(3.0f);
    while (FramesUntilChange(slow, 200.0) > 0) {}
    EXPECT_EQ(slow.Scale(), 1.0f);
    EXPECT_EQ(slow.Tier(), QualityTier::Low) << "the scale first, then the tiers";
    EXPECT_EQ(FramesUntilChange(slow, 16.7, 3000), -1) << "the low tier keeps one pixel per unit";

    // A ratio of 1 starts at the floor, so slow frames could act on nothing but the tier.
    RenderScale settled(1.0f);
    // Runs one frame past the opening windows in which the tier may still step down, all at full
    // rate; after that the tier is settled.
    for (int i = 0; i <= RenderScale::kTierWindows * RenderScale::kWindowFrames; ++i) settled.OnFrame(16.7);
    EXPECT_EQ(FramesUntilChange(settled, 200.0, 3000), -1) << "a late slow stretch changes no tier";
    EXPECT_EQ(settled.Tier(), QualityTier::High);
}

TEST(RenderScaleTest, SoftwareRenderersStartAtTheLowTier) {
    for (const char* name : {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
                             "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe"})
        EXPECT_EQ(engine::StartTier(engine::IsSoftwareRenderer(name)), QualityTier::Low) << name;
    // ANGLE appears in both lists, so that word alone must not mark a renderer as software; the
    // rasteriser named inside decides.
    for (const char* name : {"Mali-G78", "Apple GPU", "ANGLE (NVIDIA GeForce RTX 3060)", ""})
        EXPECT_EQ(engine::StartTier(engine::IsSoftwareRenderer(name)), QualityTier::High) << name;
}

} // namespace
