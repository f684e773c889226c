/*
 * Checks how calls to AdManager reach its replaceable static slots before and after the ad network
 * starts. The fixture fills the slots with recorders that append to one shared list, so each test
 * compares the order of slot runs and continuations with an expected list. SetIsInitialized stands
 * for the network coming up. Banner and rewarded calls depend on it, while interstitials go
 * through without it. Because the slots are static, they are reset around each test.
 */
#include "game/monetization/AdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using Monetize::AdManager;

// Searched for in the Info lines, so it has to match the wording AdManager logs.
constexpr const char* kNoNetwork = "the ad network has not started";

// Every slot filled with a recorder, as the mediated-ads integration would fill them.
class AdManagerTest : public testing::Test {
protected:
    // Reset on both sides of a test: the recorders capture this fixture, so one left in a static
    // slot would point at a destroyed object in the next test.
    void SetUp() override { AdManager::ResetSlots(); }
    void TearDown() override { AdManager::ResetSlots(); }

    void FillSlots() {
        for (auto [slot, name] :
             {std::pair{&AdManager::ShowBannerAction, "ShowBanner"}, std::pair{&AdManager::HideBannerAction, "HideBanner"},
              std::pair{&AdManager::ShowMediumBannerAction, "ShowMediumBanner"},
              std::pair{&AdManager::HideMediumBannerAction, "HideMediumBanner"}})
            *slot = [this, call = name] { calls.push_back(call); };
        AdManager::ShowInterstitialAction = [this](AdManager::Action done) {
            calls.push_back("ShowInterstitial");
            done();
        };
        AdManager::ShowExtraInterstitialAction = [this](AdManager::Action done) {
            calls.push_back("ShowExtraInterstitial");
            done();
        };
        // Runs both continuations, which a real ad would not do, so that one call proves each is
        // passed on and in which order.
        AdManager::ShowRvAction = [this](AdManager::Action reward, AdManager::Action notReady, AdManager::Action) {
            calls.push_back("ShowRv");
            reward();
            notReady();
        };
        AdManager::IsInterstitialFunc = [] { return true; };
        AdManager::IsExtraInterstitialFunc = [] { return true; };
        AdManager::IsRvFunc = [] { return true; };
    }

    // The four banner calls and the rewarded ad: the ones that need the SDK up.
    void CallEveryCheckedOperation() {
        AdManager::ShowBanner();
        AdManager::HideBanner();
        AdManager::ShowMediumBanner();
        AdManager::HideMediumBanner();
        // The two continuations leave different words, so the list tells a granted reward from an
        // unavailable one.
        AdManager::ShowRv([this] { calls.push_back("reward"); }, [this] { calls.push_back("notReady"); });
    }

    std::vector<std::string> calls;
};

// Before the network starts no slot runs, a reward takes its not-ready path, and the log says
// why at most once in the run, never as a warning.
TEST_F(AdManagerTest, BeforeInitCheckedCallsRunNoSlotAndARewardIsNotReady) {
    FillSlots();
    engine::LogCapture log;
    CallEveryCheckedOperation();
    // The second round shows that refusals repeat while the log line does not: eight banner calls
    // leave nothing, and two rewarded calls leave two "notReady".
    CallEveryCheckedOperation();
    EXPECT_EQ(calls, (std::vector<std::string>{"notReady", "notReady"}));
    // At most one, not exactly one, because the line comes once per run and an earlier test in the
    // same process may already have used it up.
    EXPECT_LE(log.Count(engine::LogLevel::Info, kNoNetwork), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
}

TEST_F(AdManagerTest, EmptySlotsAreNotReadyAndRunNoContinuation) {
    for (bool initialized : {false, true}) {
        AdManager::SetIsInitialized(initialized);
        EXPECT_FALSE(AdManager::IsInterstitialReady());
        EXPECT_FALSE(AdManager::IsExtraInterstitialReady());
        EXPECT_FALSE(AdManager::IsRvReady());
        AdManager::ShowInterstitial([this] { calls.push_back("done"); });
        AdManager::ShowExtraInterstitial([this] { calls.push_back("done"); });
        CallEveryCheckedOperation();
        // Not started, the reward is not ready; started with nothing behind it, nothing runs.
        EXPECT_EQ(calls, initialized ? std::vector<std::string>{} : std::vector<std::string>{"notReady"})
            << "initialized " << initialized;
        // The list carries over between passes, so without this the "notReady" of the first pass
        // would fail the second.
        calls.clear();
    }
}

TEST_F(AdManagerTest, AfterInitFilledSlotsGetEveryCallAndItsContinuations) {
    FillSlots();
    AdManager::SetIsInitialized(true);
    engine::LogCapture log;
    CallEveryCheckedOperation();
    AdManager::ShowInterstitial([this] { calls.push_back("interstitialDone"); });
    AdManager::ShowExtraInterstitial([this] { calls.push_back("extraDone"); });
    // Eleven entries: four banners, the rewarded ad with its two continuations, and two
    // interstitials with one continuation each.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"ShowBanner", "HideBanner", "ShowMediumBanner", "HideMediumBanner", "ShowRv", "reward",
                                        "notReady", "ShowInterstitial", "interstitialDone", "ShowExtraInterstitial", "extraDone"}));
    EXPECT_TRUE(AdManager::IsInterstitialReady());
    EXPECT_TRUE(AdManager::IsExtraInterstitialReady());
    EXPECT_TRUE(AdManager::IsRvReady());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdManagerTest, ABannerAskedForBeforeTheStartShowsWhenItCompletesUnlessHiddenSince) {
    for (bool hiddenSince : {false, true}) {
        // The first pass ends with the network started, and the second again expects ShowBanner to
        // be held back, so the state has to return to not started.
        AdManager::ResetSlots();
        FillSlots();
        calls.clear();
        AdManager::ShowBanner();
        if (hiddenSince) AdManager::HideBanner();
        EXPECT_TRUE(calls.empty());
        AdManager::SetIsInitialized(true);
        // Starting the network is itself what runs the held ShowBanner; a HideBanner in between
        // cancels it and is not replayed either.
        EXPECT_EQ(calls, hiddenSince ? std::vector<std::string>{} : std::vector<std::string>{"ShowBanner"}) << hiddenSince;
    }
}

// SetIsInitialized is not called here, yet the slot and its continuation both run and the
// not-started line stays out of the log.
TEST_F(AdManagerTest, InterstitialNeedsNoInitCheck) {
    FillSlots();
    engine::LogCapture log;
    EXPECT_TRUE(AdManager::IsInterstitialReady());
    AdManager::ShowInterstitial([this] { calls.push_back("done"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowInterstitial", "done"}));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, kNoNetwork));
}

} // namespace
