/*
 * Drives the simulated ad network directly, without a game loop. A test calls Make with a profile,
 * which builds the network and attaches the listeners, then makes its ad calls and lets time go by
 * with Pass. The outcome is read from the recorded events and from the network's own state.
 */
#include "engine/platform/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UILayer.h"

namespace {

using namespace engine::ads;

const std::string kKey(86, 'k');

// The network on its own, its real-time clock moved by hand.
class SimulatedAdNetworkTest : public testing::Test {
protected:
    // The listeners are attached before a test can make a call, so no event is missed.
    void Make(AdProfile profile) {
        network_ = std::make_unique<SimulatedAdNetwork>(std::move(profile));
        network_->Interstitial.OnAdDisplayFailedEvent.AddListener(
            [this](std::string unit, AdError error) { failures_.push_back(unit + ": " + error.message); });
        network_->Interstitial.OnAdHiddenEvent.AddListener([this](std::string unit) { closes_.push_back(unit); });
        network_->OnSdkInitializedEvent.AddListener([this] { ++initialized_; });
    }
    // Moves the clock in small steps with a Tick after each, so that delays run out one by one as
    // they would over frames. Pass(0.6) makes six ticks; for longer spans rounding can add one, as
    // in Pass(1), which makes eleven.
    void Pass(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            engine::Time::unscaledTime += 0.1;
            network_->Tick();
        }
    }

    // Declared before the network, so it is destroyed after it.
    engine::World world_;
    std::unique_ptr<SimulatedAdNetwork> network_;
    std::vector<std::string> failures_, closes_;
    int initialized_ = 0;
};

TEST_F(SimulatedAdNetworkTest, NoneAnswersNoCall) {
    Make(AdProfile::None());
    network_->SetSdkKey(kKey);
    network_->InitializeSdk();
    network_->LoadInterstitial("a");
    Pass(60);
    EXPECT_EQ(initialized_, 0);
    EXPECT_FALSE(network_->IsInterstitialReady("a"));
}

TEST_F(SimulatedAdNetworkTest, AKeyOfTheWrongFormNeverInitializesAndIsNotLogged) {
    Make(AdProfile::Fill());
    engine::LogCapture log;
    network_->SetSdkKey("secret-but-short");
    network_->InitializeSdk();
    Pass(1);
    EXPECT_EQ(initialized_, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the SDK key is not valid"));
    // Searches the captured lines for a piece of the key, so a shortened key in the log would be
    // found too.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, OneFullScreenAdAtATimeAndEachLoadedAdShowsOnce) {
    Make(AdProfile::Fill());
    network_->LoadInterstitial("a");
    network_->LoadInterstitial("b");
    Pass(0.6);
    ASSERT_TRUE(network_->IsInterstitialReady("a") && network_->IsInterstitialReady("b"));
    network_->ShowInterstitial("a");
    EXPECT_FALSE(network_->IsInterstitialReady("a")) << "the shown ad is used up";
    network_->ShowInterstitial("b");
    // Ad "a" is still on screen here, yet the answer is "not ready" and not "already showing":
    // readiness is looked at first, and its one loaded ad is spent.
    network_->ShowInterstitial("a");
    Pass(0.2);
    EXPECT_EQ(failures_, (std::vector<std::string>{"b: Another ad is already showing", "a: The ad is not ready"}));
    EXPECT_TRUE(network_->FullScreenAdShown());
    // The ad closes by itself within this time. "b" was refused and never opened, so it must not
    // report a close.
    Pass(3);
    EXPECT_EQ(closes_, std::vector<std::string>{"a"});
    EXPECT_FALSE(network_->CloseShownAd()) << "nothing is up any more";
}

TEST_F(SimulatedAdNetworkTest, ABannerThatFailsToLoadTriesAgainOnItsOwn) {
    AdProfile profile = AdProfile::Fill();
    // The outcomes of successive loads: the first fails, the second succeeds.
    profile.Of(AdFormat::Banner).loads = {false, true};
    Make(profile);
    world_.CreateObject("UI")->AddComponent<engine::UILayer>();
    network_->CreateBanner("banner", AdViewPosition::BottomCenter);
    network_->ShowBanner("banner");
    // The retry delay alone is not enough, as the loads take time as well. The extra second below
    // covers that.
    Pass(SimulatedAdNetwork::kBannerRetrySeconds);
    EXPECT_FALSE(network_->Overlay().StripShown(AdFormat::Banner));
    Pass(1);
    EXPECT_TRUE(network_->Overlay().StripShown(AdFormat::Banner)) << "loaded on the second try, and shown as asked";
    // The banner takes its height from the bottom of the canvas while it is shown, and HideBanner
    // gives it back.
    EXPECT_EQ(engine::UILayer::Current()->GetCanvas().ReservedBottom(), AdOverlay::kBannerHeight);
    network_->HideBanner("banner");
    EXPECT_EQ(engine::UILayer::Current()->GetCanvas().ReservedBottom(), 0.0f);
}

} // namespace
