// The game's ads on the simulated network, in-process: the real scene and content, the network
// answering as its profile says, and the game's own callers of the ad facade.
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/RectTransform.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/AdmobAppOpenAd.h"
#include "game/monetization/MaxAd.h"
#include "game/stage/DirectorManager.h"
#include "tests/match/MatchFixture.h"

namespace {

using Monetize::AdManager;

class AdsMatch : public MatchFixture {
protected:
    void SetUp() override {}
    void TearDown() override {
        MatchFixture::TearDown();
        std::error_code ec;
        if (!profileFile_.empty()) std::filesystem::remove(profileFile_, ec);
    }

    // Boots the game on a network that behaves as `profile` says: "fill", or JSON text.
    void Boot(const std::string& profile) {
        if (profile != "fill") {
            std::random_device rd;
            profileFile_ = std::filesystem::temp_directory_path() / ("runway-ads-" + std::to_string(rd()) + ".json");
            std::ofstream(profileFile_) << profile;
            adsProfile_ = profileFile_.string();
        } else {
            adsProfile_ = "fill";
        }
        MatchFixture::SetUp();
    }

    engine::ads::SimulatedAdNetwork& Ads() { return Session().Ads(); }
    Monetize::MaxAd& Max() {
        for (const auto& root : Session().World().Roots())
            for (auto* ad : root->GetComponentsInChildren<Monetize::MaxAd>()) return *ad;
        throw std::logic_error("no MaxAd in the scene");
    }
    // Frames of real time: game time may be frozen.
    void RunRealFor(double seconds) {
        const double until = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < until - 1e-6) Frame();
    }
    // Plays a match without a tap, up to the interstitial after the loss.
    void LoseUpToTheAd() {
        StartMatch();
        ASSERT_TRUE(RunUntil([&] { return !EventNames().empty() && EventNames().back() == "Show Ad Int"; }, 80));
    }
    int DefeatPopups() const {
        const auto shown = GameProbe::Ui()->ShownNames();
        return static_cast<int>(std::count(shown.begin(), shown.end(), "DefeatPopup"));
    }

    std::filesystem::path profileFile_;
};

TEST_F(AdsMatch, ALossAtLevelOneStandsStillBehindTheInterstitialAndTheDefeatPopupFollowsItsClose) {
    Boot("fill");
    LoseUpToTheAd();
    EXPECT_EQ(events_.back().value, "level:1,count:1");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    Frame();
    ASSERT_TRUE(Ads().FullScreenAdShown());
    const double shownAt = engine::Time::unscaledTime - 1.0 / 60.0, gameTime = Now();
    const glm::vec3 player = ThePlayer().transform().Position(), npc = TheNpc().transform().Position();
    const glm::vec3 camera = Camera().transform.Position();
    RunRealFor(2.5);
    EXPECT_EQ(Now(), gameTime) << "game time stands still";
    EXPECT_EQ(ThePlayer().transform().Position(), player);
    EXPECT_EQ(TheNpc().transform().Position(), npc);
    EXPECT_EQ(Camera().transform.Position(), camera);
    EXPECT_EQ(DefeatPopups(), 0);
    // fill closes it 3 s after it is shown; the popup comes in the frame of the close.
    while (Ads().FullScreenAdShown() && engine::Time::unscaledTime < shownAt + 3.5) {
        Frame();
        if (Ads().FullScreenAdShown()) {
            EXPECT_EQ(DefeatPopups(), 0);
        }
    }
    EXPECT_NEAR(engine::Time::unscaledTime - shownAt, 3.0, 0.05);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(DefeatPopups(), 1);
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Show Ad Int"), 1);
}

TEST_F(AdsMatch, AnInterstitialThatNeverClosesIsReleasedByItsWatchdogAndItsLateCloseRunsNothing) {
    Boot(R"({"interstitial": {"closeAfter": "never"}})");
    LoseUpToTheAd();
    RunRealFor(Max().displayedWatchdogSeconds - 0.5);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "a displayed ad plays on past the 30 s without a sign";
    EXPECT_EQ(DefeatPopups(), 0);
    RunRealFor(0.6);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the watchdog let the game go on";
    EXPECT_EQ(DefeatPopups(), 1);
    Frame();
    // The stuck card stays over the popup that opened after it, and takes the taps.
    engine::UILayer* ui = GameProbe::Ui();
    const engine::GameObject* hit = ui->HitTest(ui->GetCanvas().Size() * 0.5f).hit;
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsDescendantOf(ui->PopupParent()->FindChild("AdOverlay"))) << hit->Path();
    ASSERT_TRUE(Ads().CloseShownAd()) << "the ad was still up: the SDK never closed it";
    RunFor(1.0);
    EXPECT_EQ(DefeatPopups(), 1) << "the late close ran nothing";
    EXPECT_TRUE(AdManager::IsInterstitialReady()) << "a new interstitial was loaded";
}

// The watchdog's two limits on scaled-down settings: an ad the network never reported displayed is
// released after watchdogSeconds, a displayed one that never closes only after its format's
// longer limit. The rewarded ad's release is the end of its show without a reward.
TEST_F(AdsMatch, TheWatchdogCountsShortWithoutASignOfTheAdAndLongForADisplayedOne) {
    struct Case {
        const char* format;
        const char* display;
        double releasedAfter;
    };
    constexpr float kNoSign = 1.0f, kDisplayed = 3.0f, kDisplayedRv = 5.0f;
    for (const Case& c : {Case{"interstitial", "silent", kNoSign}, Case{"interstitial", "ok", kDisplayed},
                          Case{"rewarded", "silent", kNoSign}, Case{"rewarded", "ok", kDisplayedRv}}) {
        SCOPED_TRACE(std::string(c.format) + " " + c.display);
        Boot(std::string(R"({")") + c.format + R"(": {"closeAfter": "never", "display": ")" + c.display + "\"}}");
        Max().watchdogSeconds = kNoSign;
        Max().displayedWatchdogSeconds = kDisplayed;
        Max().displayedRvWatchdogSeconds = kDisplayedRv;
        RunFor(1.0);
        int ended = 0, rewards = 0;
        if (std::string(c.format) == "rewarded") AdManager::ShowRv([&] { ++rewards; }, nullptr, [&] { ++ended; });
        else AdManager::ShowInterstitial([&] { ++ended; });
        ASSERT_TRUE(Ads().FullScreenAdShown());
        RunRealFor(c.releasedAfter - 0.2);
        EXPECT_EQ(ended, 0);
        RunRealFor(0.3);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(rewards, 0);
        EXPECT_TRUE(Ads().FullScreenAdShown()) << "the network never closed it";
        Ads().CloseShownAd();
        RunFor(0.2);
        EXPECT_EQ(ended, 1) << "the late close runs nothing more";
        MatchFixture::TearDown();
    }
}

TEST_F(AdsMatch, AnInterstitialThatFailsToDisplayReloadsAndGoesOnOnceEvenWhenAClosePairsWithIt) {
    Boot("fill");
    LoseUpToTheAd();
    Frame();
    ASSERT_TRUE(Ads().FailShownAdDisplay());
    Frame();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(DefeatPopups(), 1);
    Ads().CloseShownAd();
    RunFor(1.0);
    EXPECT_EQ(DefeatPopups(), 1) << "the close after the failure showed no second popup";
    EXPECT_TRUE(AdManager::IsInterstitialReady());
}

TEST_F(AdsMatch, AnInterstitialThatCannotBeShownLetsTheCallerGoOnAtOnce) {
    // Not loaded yet, or refused by the network: either way the continuation runs once, at once
    // or on the failure, and the game never waits for a close.
    for (const char* profile : {R"({"interstitial": {"loadSeconds": 1000}})", R"({"interstitial": {"display": "fail"}})"}) {
        Boot(profile);
        RunFor(1.0);
        ASSERT_TRUE(AdManager::IsInitialized());
        int runs = 0;
        AdManager::ShowInterstitialAction([&] { ++runs; });
        RunFor(0.5);
        EXPECT_EQ(runs, 1) << profile;
        EXPECT_FALSE(Ads().FullScreenAdShown());
        MatchFixture::TearDown();
    }
}

TEST_F(AdsMatch, ARewardPaysOncePerShowWhenItComesBeforeOrAfterTheCloseAndNotAtAllWithout) {
    const std::pair<const char*, int> cases[] = {{"before-close", 1}, {"after-close", 1}, {"none", 0}};
    for (const auto& [timing, pays] : cases) {
        Boot(std::string(R"({"rewarded": {"reward": ")") + timing + "\"}}");
        RunFor(1.0);
        ASSERT_TRUE(AdManager::IsRvReady()) << timing;
        int rewards = 0;
        AdManager::ShowRv([&] { ++rewards; }, nullptr);
        Frame();
        ASSERT_TRUE(Ads().FullScreenAdShown());
        RunRealFor(3.1); // fill closes it after 3 s
        EXPECT_FALSE(Ads().FullScreenAdShown());
        EXPECT_EQ(rewards, pays) << timing;
        RunFor(0.6);
        EXPECT_TRUE(AdManager::IsRvReady()) << timing << ": a new rewarded ad was loaded after the close";
        MatchFixture::TearDown();
    }
}

TEST_F(AdsMatch, ASecondRewardEventForTheSameShowPaysNothingButTheNextShowPaysAgain) {
    Boot("fill");
    RunFor(1.0);
    int rewards = 0;
    AdManager::ShowRv([&] { ++rewards; }, nullptr);
    Frame();
    Ads().RewardShownAd();
    Ads().RewardShownAd();
    Ads().CloseShownAd();
    EXPECT_EQ(rewards, 1);
    RunFor(0.6);
    AdManager::ShowRv([&] { ++rewards; }, nullptr);
    RunRealFor(3.1);
    EXPECT_EQ(rewards, 2);
}

TEST_F(AdsMatch, ARetryScheduledWhileTheGameIsPausedWaitsForTheTimeScale) {
    Boot(R"({"interstitial": {"loads": ["fail", "ok"]}})");
    RunFor(0.6); // the first load has failed: a retry is due 2 s of game time later
    engine::Time::timeScale = 0.0f;
    RunRealFor(5.0);
    EXPECT_TRUE(Max().IsInvoking("LoadInterstitial"));
    engine::Time::timeScale = 1.0f;
    RunFor(1.5);
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    RunFor(1.1);
    EXPECT_TRUE(AdManager::IsInterstitialReady());
}

TEST_F(AdsMatch, WithOnlyTheExtraInterstitialTheFacadesInterstitialSlotsStayEmpty) {
    Boot("fill");
    Max().enableInterstitial = false; // before its first frame starts the SDK
    RunFor(1.0);
    EXPECT_FALSE(AdManager::ShowInterstitialAction);
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    EXPECT_TRUE(AdManager::IsExtraInterstitialReady());
    int runs = 0;
    AdManager::ShowExtraInterstitial([&] { ++runs; });
    Frame();
    EXPECT_TRUE(Ads().FullScreenAdShown());
    RunRealFor(3.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(AdsMatch, TheHugPlaysOnceAfterItsRewardAndThePhotosInterstitialHoldsTheGameUntilItsClose) {
    Boot("fill");
    StartMatch();
    PlayEveryBoardCorrectly();
    ASSERT_TRUE(RunUntil([&] { return Shown("PunishmentSelectView"); }, 30));
    RunFor(0.3);
    Tap("ButtonHug");
    EXPECT_EQ(EventNames().back(), "Show Ad Rv");
    Frame();
    ASSERT_TRUE(Ads().FullScreenAdShown());
    auto& director = *Manager::DirectorManager::Instance();
    EXPECT_FALSE(director.Timeline("Hug")->IsPlaying()) << "the hug waits for its reward";
    Ads().RewardShownAd();
    ASSERT_NE(director.playableDirector.Get(), nullptr);
    EXPECT_EQ(director.playableDirector->gameObject()->name, "Hug");
    const double hugStarted = Now();
    Ads().RewardShownAd(); // a second reward for the same show
    Ads().CloseShownAd();
    EXPECT_EQ(director.playableDirector->gameObject()->name, "Hug");
    EXPECT_NEAR(Now(), hugStarted, 1e-9);
    ASSERT_TRUE(RunUntil([&] { return EventNames().back() == "Show Ad Int"; }, 30)) << "the photo's interstitial";
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    RunRealFor(2.0);
    EXPECT_FALSE(Shown("SkipPopup"));
    RunRealFor(1.1); // fill closes it 3 s after it is shown
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown("SkipPopup"));
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Show Ad Rv"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "boy_show_ig_1"), 1) << "one scene reached its photo";
}

// The hug on the punishment screen, on a network whose rewarded ad behaves as `rewarded` says:
// the scene that plays and when, in real seconds from the tap. Each case plays a match.
struct HugCase {
    const char* rewarded;
    const char* scene;
    double startsAfter;
};

class HugAd : public AdsMatch {
protected:
    void Check(const HugCase& c) {
        SCOPED_TRACE(c.rewarded);
        Boot(std::string(R"({"rewarded": )") + c.rewarded + "}");
        StartMatch();
        PlayEveryBoardCorrectly();
        ASSERT_TRUE(RunUntil([&] { return Shown("PunishmentSelectView"); }, 30));
        RunFor(0.3);
        Tap("ButtonHug");
        const double tapped = engine::Time::unscaledTime;
        auto& director = *Manager::DirectorManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return director.playableDirector.Get() != nullptr; }, 12));
        EXPECT_NEAR(engine::Time::unscaledTime - tapped, c.startsAfter, 0.1);
        EXPECT_EQ(director.playableDirector->gameObject()->name, c.scene);
        RunFor(0.5);
        EXPECT_FALSE(Shown("PunishmentSelectView"));
        EXPECT_EQ(director.playableDirector->gameObject()->name, c.scene) << "one scene per show";
        MatchFixture::TearDown();
    }
};

// The ad plays longer than the 5 s countdown, which waits for it.
TEST_F(HugAd, TheChoiceCountdownWaitsForTheAdAndItsRewardBeforeOrAfterTheClosePlaysTheHug) {
    for (const HugCase& c :
         {HugCase{R"({"closeAfter": 8})", "Hug", 8.0}, HugCase{R"({"closeAfter": 8, "reward": "after-close"})", "Hug", 8.0}})
        Check(c);
}

TEST_F(HugAd, AnAdThatEndsWithoutARewardProposesAtOnce) {
    for (const HugCase& c :
         {HugCase{R"({"closeAfter": 8, "reward": "none"})", "Proposal", 8.0}, HugCase{R"({"display": "fail"})", "Proposal", 0.0}})
        Check(c);
}

TEST_F(AdsMatch, ABannerAskedForBeforeTheNetworkStartedShowsOnceItHas) {
    Boot(R"({"init": {"after": 5}})"); // the loading bar ends at 3 s
    RunFor(4.0);
    ASSERT_TRUE(Shown("MainView"));
    EXPECT_FALSE(Ads().Overlay().StripShown(engine::ads::AdFormat::Banner));
    RunFor(1.6); // started at 5 s, the banner loaded half a second later
    EXPECT_TRUE(Ads().Overlay().StripShown(engine::ads::AdFormat::Banner));
}

TEST_F(AdsMatch, TwoReturnsToTheForegroundBeforeDisplayedShowTheAppOpenAdOnceWithItsHandlersOnce) {
    Boot("fill");
    RunFor(1.0); // loaded
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        engine::AppLifecycle::EnterBackground();
        engine::AppLifecycle::EnterForeground();
    }
    ASSERT_TRUE(Ads().FullScreenAdShown());
    RunFor(0.2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Displayed app open ad"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Failed to present the ad"), 0);
    Ads().CloseShownAd();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Closed app open ad"), 1);
}

// The 4-hour freshness counts the time that passed, whatever the device's clock was set to.
TEST_F(AdsMatch, TheAppOpenAdsFreshnessRunsOnTimePassedNotOnTheDevicesClock) {
    struct Case {
        double passedHours, clockSetHours;
        bool shown;
    };
    for (const Case& c :
         {Case{3.0 + 59.0 / 60.0, 0, true}, Case{4.0, 0, false}, Case{4.0, -1.0, false}, Case{3.0 + 59.0 / 60.0, 2.0, true}}) {
        SCOPED_TRACE(testing::Message() << c.passedHours << " h passed, clock set by " << c.clockSetHours << " h");
        Boot("fill");
        RunFor(1.0); // loaded
        engine::UtcClock::Advance(c.passedHours * 3600.0);
        engine::UtcClock::SetTo(engine::UtcClock::Now() + std::chrono::duration_cast<engine::UtcClock::TimePoint::duration>(
                                                              std::chrono::duration<double>(c.clockSetHours * 3600.0)));
        engine::AppLifecycle::EnterBackground();
        engine::AppLifecycle::EnterForeground();
        EXPECT_EQ(Ads().FullScreenAdShown(), c.shown);
        MatchFixture::TearDown();
    }
}

TEST_F(AdsMatch, TheBannerHoldsTheBottomBandAndTheScreensLayOutAboveIt) {
    const float band = engine::ads::AdOverlay::kBannerHeight;
    for (const char* profile : {"fill", R"({"init": {"result": "never"}})"}) {
        Boot(profile);
        StartMatch(); // the banner is asked for at the end of loading
        const bool banner = Ads().Overlay().StripShown(engine::ads::AdFormat::Banner);
        EXPECT_EQ(banner, std::string(profile) == "fill");
        RunFor(1.5);
        const float hudBottom = Hud().bottomObj->GetComponent<engine::RectTransform>()->WorldRect().min.y;
        EXPECT_EQ(hudBottom, banner ? band : 0.0f) << profile << ": the HUD's choices sit on the banner";
        MatchFixture::TearDown();
    }
}

} // namespace
