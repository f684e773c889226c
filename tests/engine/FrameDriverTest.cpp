/*
 * Runs FrameDriver against a scripted platform whose clock moves only when a test or a sleep moves
 * it, so each step length can be worked out exactly. A turn polls for events, sleeps if it came
 * too soon, steps the world by one or more frames, then dispatches taps and presents. Callbacks
 * join a phase through Add and stay while the returned registration is held. FramePacing decides
 * whether steps follow the wall clock or have a fixed length, and AppLifecycle, which is static,
 * decides whether frames run at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/UtcClock.h"

using namespace engine;

namespace {

// Wall time moves only as the test says; every call the driver makes is written down.
struct ScriptedPlatform final : FramePlatform {
    double now = 100.0;
    std::vector<std::string> calls;
    bool quit = false;

    double Now() override { return now; }
    // Moves the clock as a real sleep would, so the driver measures the time it slept as part of
    // the turn.
    void Sleep(double seconds) override {
        calls.push_back("sleep");
        now += seconds;
    }
    // Returning false is how the platform reports a quit. The wait is written down so a test can
    // tell a blocking poll from an immediate one.
    bool PollEvents(int waitMs) override {
        calls.push_back("poll " + std::to_string(waitMs));
        return !quit;
    }
    void DispatchTaps() override { calls.push_back("taps"); }
    void Present() override { calls.push_back("present"); }
};

class FrameDriverTest : public testing::Test {
protected:
    // The lifecycle state outlives the fixture. A failed ASSERT can leave a test while still in
    // the background, and the next test would then run no frames.
    void TearDown() override { AppLifecycle::EnterForeground(); }
    World world;
    ScriptedPlatform platform;
};

TEST_F(FrameDriverTest, ARealTimeTurnStepsTheWallTimeSinceTheLastWithLongGapsClamped) {
    FramePacing pacing;
    pacing.longestStep = 0.25f;
    FrameDriver driver(world, platform, pacing);
    struct Case {
        double wallGap;
        float step;
    };
    // The first gap is measured from the driver's construction. The 5 s gap is cut to the longest
    // step, 0.25 s, and a clock that has not moved gives a step of zero.
    for (const Case c : {Case{0.016, 0.016f}, Case{0.2, 0.2f}, Case{5.0, 0.25f}, Case{0.0, 0.0f}}) {
        platform.now += c.wallGap;
        ASSERT_TRUE(driver.Turn());
        EXPECT_NEAR(Time::unscaledDeltaTime, c.step, 1e-6) << "after a gap of " << c.wallGap << " s";
    }
}

TEST_F(FrameDriverTest, ATurnThatComesTooSoonSleepsTheRestOfTheShortestTurn) {
    FramePacing pacing;
    pacing.shortestTurn = 0.01;
    FrameDriver driver(world, platform, pacing);
    // 4 ms of the 10 ms have passed, so the driver sleeps about 6 ms, and the step covers the full
    // 10 ms including the sleep.
    platform.now += 0.004;
    driver.Turn();
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"poll 0", "sleep", "taps", "present"}));
    EXPECT_NEAR(Time::unscaledDeltaTime, 0.01, 1e-6);
}

TEST_F(FrameDriverTest, FixedStepModeIgnoresTheWallClockAndRendersOnlyTheTurnsLastFrame) {
    FramePacing pacing = FramePacing::Page(true, 3);
    FrameDriver driver(world, platform, pacing);
    std::vector<long long> rendered;
    // The registration has to be kept in a variable: dropping it would end the callback at once.
    const auto render = driver.Add(FrameDriver::Phase::Render, [&] { rendered.push_back(Time::frameCount); });
    // Gaps from 1 ms to 3 s make no difference. Each turn runs three fixed frames and renders the
    // last, so three turns give nine frames, rendered at 3, 6 and 9.
    for (double gap : {0.5, 0.001, 3.0}) {
        platform.now += gap;
        driver.Turn();
    }
    EXPECT_EQ(Time::frameCount, 9);
    EXPECT_NEAR(Time::time, 9 * FramePacing::kFixedFrame, 1e-6);
    EXPECT_EQ(rendered, (std::vector<long long>{3, 6, 9}));
}

TEST_F(FrameDriverTest, ATurnStopsAtTheFrameThatEndsTheRun) {
    // The turn has room for eight frames, but the stop condition is checked between them and ends
    // it after the third.
    FrameDriver driver(world, platform, FramePacing::Page(true, 8));
    driver.StopWhen([] { return Time::frameCount == 3; });
    driver.Turn();
    EXPECT_EQ(Time::frameCount, 3);
}

TEST_F(FrameDriverTest, PhasesRunInTheirOrderEachFrameAndEndWithTheirRegistration) {
    FrameDriver driver(world, platform, FramePacing::Headless());
    std::vector<std::string> order;
    // Added before input on purpose: the order seen below comes from the phases, not from the
    // order of registration.
    auto ads = driver.Add(FrameDriver::Phase::Ads, [&] { order.push_back("ads"); });
    const auto input = driver.Add(FrameDriver::Phase::Input, [&] { order.push_back("input"); });
    const auto render = driver.Add(FrameDriver::Phase::Render, [&] { order.push_back("render"); });
    driver.Turn();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "ads", "render"}));
    // Assigning an empty registration releases the old one, which takes the callback out before
    // the next turn.
    ads = {};
    order.clear();
    driver.Turn();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "render"}));
}

TEST_F(FrameDriverTest, ARegistrationOutlivingItsDriverEndsQuietly) {
    // Declared outside the driver's scope, so it is released after the driver is gone and must not
    // reach back into it.
    FrameDriver::Registration kept;
    {
        FrameDriver driver(world, platform, FramePacing::Headless());
        kept = driver.Add(FrameDriver::Phase::Input, [] {});
    }
    EXPECT_FALSE(world.onInput) << "the driver gives the world's slots back";
}

TEST_F(FrameDriverTest, ALongFrameRunsEveryPhysicsStepItsGameTimeHolds) {
    FramePacing pacing;
    pacing.longestStep = 0.25f;
    FrameDriver driver(world, platform, pacing);
    int steps = 0;
    const auto count = driver.Add(FrameDriver::Phase::FixedStep, [&] { ++steps; });
    platform.now += 0.25;
    driver.Turn();
    // 0.25 / 0.02 is 12.5: twelve whole steps run and the half step is not rounded up.
    EXPECT_EQ(steps, 12) << "0.25 s of 0.02 s steps; none dropped";
}

TEST_F(FrameDriverTest, APersonsRunKeepsRealTimeThroughSlowFramesAndClampsOnlyLongerGaps) {
    struct Case {
        const char* profile;
        FramePacing pacing;
    };
    for (const Case& c : {Case{"window", FramePacing::Window(false)}, Case{"page", FramePacing::Page(false, 1)}}) {
        FrameDriver driver(world, platform, c.pacing);
        int steps = 0;
        const auto count = driver.Add(FrameDriver::Phase::FixedStep, [&] { ++steps; });
        // Both profiles run on the same world, whose clock goes on from one to the next, so time
        // is compared as a difference.
        const double before = Time::unscaledTime;
        double wall = 0;
        // A device drawing 3 to 20 frames a second: every frame's real length counts.
        for (double gap : {0.05, 0.2, 1.0 / 3.0, 0.3, 0.12, 0.33}) {
            platform.now += gap;
            wall += gap;
            ASSERT_TRUE(driver.Turn());
        }
        EXPECT_NEAR(Time::unscaledTime - before, wall, 1e-5) << c.profile;
        // The gaps add up to about 1.333 s, or 66.7 steps of 0.02 s. The tolerance of one step
        // allows for the part of a step left over at either end.
        EXPECT_NEAR(steps, wall / Time::fixedDeltaTime, 1.0) << c.profile << ": every physics step its time holds";
        // Only a gap beyond a third of a second is cut. The 1.0 / 3.0 gap above still counted in
        // full.
        platform.now += 2.0; // a stall
        driver.Turn();
        EXPECT_NEAR(Time::unscaledDeltaTime, 1.0 / 3.0, 1e-6) << c.profile;
    }
}

TEST_F(FrameDriverTest, TheBackgroundRunsNoFrameAndOnlyAFixedStepRunCountsItsTimeAway) {
    struct Case {
        bool fixedStep;
        const char* poll;
        double background;
    };
    // Following the wall clock, the poll may wait up to 100 ms, which keeps an idle loop from
    // spinning, and no time away is counted. With fixed steps it does not wait, and the turn
    // counts one fixed frame as time away.
    for (const Case c : {Case{false, "poll 100", 0.0}, Case{true, "poll 0", FramePacing::kFixedFrame}}) {
        FramePacing pacing;
        pacing.fixedStep = c.fixedStep;
        FrameDriver driver(world, platform, pacing);
        double paused = 0;
        const auto away = driver.AddPaused([&](double seconds) { paused += seconds; });
        AppLifecycle::EnterBackground();
        // Forgets earlier calls, so the list compared below comes from the background turn alone.
        platform.calls.clear();
        ASSERT_TRUE(driver.Turn());
        EXPECT_EQ(platform.calls, std::vector<std::string>{c.poll}) << "no frame, no present";
        EXPECT_EQ(Time::frameCount, 0);
        EXPECT_DOUBLE_EQ(driver.BackgroundSeconds(), c.background);
        EXPECT_DOUBLE_EQ(paused, c.background);
        AppLifecycle::EnterForeground();
    }
}

TEST_F(FrameDriverTest, AReturnFromTheBackgroundIsNoFrameStepButTheUtcClockWentOn) {
    FrameDriver driver(world, platform, FramePacing{});
    platform.now += 0.016;
    driver.Turn();
    const auto before = UtcClock::Now();
    AppLifecycle::EnterBackground();
    platform.now += 600.0;
    // This turn runs while still in the background and takes up the 600 s, so the next step is
    // measured from here and not from before the pause.
    driver.Turn();
    AppLifecycle::EnterForeground();
    platform.now += 0.016;
    driver.Turn();
    EXPECT_NEAR(Time::unscaledDeltaTime, 0.016, 1e-6);
    // 600 s away plus the last 0.016 s frame: the UTC clock includes the time that the frame step
    // leaves out.
    EXPECT_NEAR(std::chrono::duration<double>(UtcClock::Now() - before).count(), 600.016, 1e-3);
}

TEST_F(FrameDriverTest, AQuitEndsTheTurnsBeforeAnyFrame) {
    FrameDriver driver(world, platform, FramePacing{});
    platform.quit = true;
    // The quit is seen at the poll, which comes before any stepping, so the frame count stays at
    // zero.
    EXPECT_FALSE(driver.Turn());
    EXPECT_EQ(Time::frameCount, 0);
}

} // namespace
