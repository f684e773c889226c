// The victory popup on the real scene: the unlock bar's ends by level, the payout, the hand-over
// to the new-unlock popup every third level, and each ending paying and ending the match once.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/stage/ResManager.h"
#include "game/wardrobe/ResLib.h"
#include "tests/match/WinPathFixture.h"

namespace {

using Popup::VictoryPopup;

// The bar gains a third per level and starts over after three, so start is ((level - 1) % 3) / 3
// and end is a third more: level 4 gives 0 to 1/3 again, level 6 gives 2/3 to 1. The flags mark
// the level that opens a cycle by drawing an outfit and the one that closes it by offering that
// outfit.
struct LevelCase {
    int level;
    float start, end;
    bool drawsCloth, opensUnlock;
};

class VictoryByLevel : public WinPathFixture, public testing::WithParamInterface<LevelCase> {};

TEST_P(VictoryByLevel, TheBarFillsItsThirdAndClaimingEndsTheMatchOrOffersTheOutfit) {
    const LevelCase c = GetParam();
    WinAt(c.level, 40);
    // A known name is stored first, so a fresh draw shows as a change and a level inside a cycle
    // shows none.
    GameData::SetCurrentUnlockingCloth("cloth3");
    VictoryPopup* popup = ShowVictory();
    ASSERT_NE(popup, nullptr);
    Frame();
    EXPECT_EQ(GameData::CurrentUnlockingCloth() != "cloth3", c.drawsCloth) << "a new outfit is drawn only at 1, 4, 7...";
    EXPECT_FALSE(popup->bottomBtn->ActiveSelf()) << "the buttons wait for the bar";
    const double shown = Now();
    RunFor(0.95);
    EXPECT_NEAR(popup->unlockPrg->ShownValue(), c.start, 1e-4f) << "the bar waits a second at its start";
    UntilClaimButtons();
    EXPECT_FLOAT_EQ(popup->unlockPrg->Value(), c.end);
    EXPECT_NEAR(Now() - shown, 1.5, 0.05) << "a second of waiting, half a second of filling";
    Tap("ButtonClaim");
    // The claim is worth five gems a point, 40 * 5 = 200, yet the balance stays 0 while the outfit
    // is on offer; the reward event carries the full 200 in both endings.
    EXPECT_EQ(GameData::Gem(), c.opensUnlock ? 0 : 200) << "an offered outfit's ending saves the claim with it";
    EXPECT_EQ(LastValue("Get Reward"),
              "level:" + std::to_string(c.level) + ",count:" + std::to_string(c.level) + ",type:Gold,name:Gem,amount:200");
    RunFor(0.5);
    EXPECT_EQ(Shown("NewUnlockPopup"), c.opensUnlock);
    EXPECT_FALSE(Shown("VictoryPopup"));
    EXPECT_EQ(GameData::Level(), c.opensUnlock ? c.level : c.level + 1) << "the new-unlock popup ends the match itself";
}

// Levels 4 and 6 repeat the expectations of 1 and 3, so the cycle is seen to wrap.
INSTANTIATE_TEST_SUITE_P(Levels, VictoryByLevel,
                         testing::Values(LevelCase{1, 0.0f, 1.0f / 3, true, false}, LevelCase{2, 1.0f / 3, 2.0f / 3, false, false},
                                         LevelCase{3, 2.0f / 3, 1.0f, false, true}, LevelCase{4, 0.0f, 1.0f / 3, true, false},
                                         LevelCase{6, 2.0f / 3, 1.0f, false, true}));

TEST_F(WinPathFixture, WithEveryOutfitUnlockedTheOutfitIsHiddenAndLevelSixClaimsStraightThrough) {
    auto* res = Manager::ResManager::Instance();
    // The loop needs a reference: the flags must change in the shared list itself, so that no
    // outfit is left to draw. With nothing to offer, level 6 ends the match without the new-unlock
    // popup it opens otherwise.
    for (auto& cloth : res->manClothList) cloth.isUnlock = 1;
    WinAt(6, 0);
    VictoryPopup* popup = ShowVictory();
    Frame();
    EXPECT_FALSE(popup->newCloth->ActiveSelf());
    UntilClaimButtons();
    EXPECT_FLOAT_EQ(popup->unlockPrg->Value(), 1.0f);
    Tap("ButtonClaim");
    EXPECT_EQ(LastValue("Get Reward"), "level:6,count:6,type:Gold,name:Gem,amount:0");
    RunFor(0.5);
    EXPECT_FALSE(Shown("NewUnlockPopup"));
    EXPECT_EQ(GameData::Level(), 7);
    EXPECT_TRUE(Shown("MainView"));
}

TEST_F(WinPathFixture, AStoredOutfitNameThatNamesNoOutfitIsDrawnAnew) {
    WinAt(3, 10);
    // Level 3 normally keeps the stored outfit, so a draw here can come only from the name being
    // unknown.
    GameData::SetCurrentUnlockingCloth("cloth_from_elsewhere");
    ShowVictory();
    Frame();
    const std::string drawn = GameData::CurrentUnlockingCloth();
    const auto sprite = Common::ResLib::Instance().GetManClothSpriteByName(drawn);
    ASSERT_NE(sprite, nullptr) << drawn;
    UntilClaimButtons();
    Tap("ButtonClaim");
    RunFor(0.5);
    ASSERT_NE(UnlockPopup(), nullptr);
    Tap("ButtonLoseit");
    RunFor(0.5);
    EXPECT_EQ(GameData::Level(), 4);
}

TEST_F(WinPathFixture, ASecondClaimOrALateRewardPaysNothingAndEndsNothing) {
    RewardedAdReady();
    WinAt(2, 30);
    ShowVictory();
    UntilClaimButtons();
    Click("ButtonMultipleClaim");
    EXPECT_EQ(Count("Rv Button"), 1);
    EXPECT_EQ(Count("Show Ad Rv"), 1);
    ASSERT_TRUE(pendingReward_);
    // Two taps at once: the second lands while the popup is already on its way out.
    auto& claim = *GameProbe::Ui()->FindShownControl("ButtonClaim")->GetComponent<engine::Button>();
    // Two claims and the ad's reward compete, and only the first may count: 30 points give 30 * 5
    // = 150 gems, one reward event and a single step from level 2 to 3.
    claim.onClick.Invoke();
    claim.onClick.Invoke();
    pendingReward_(); // the ad's reward comes after the match has ended
    RunFor(0.5);
    EXPECT_EQ(GameData::Gem(), 150);
    EXPECT_EQ(Count("Get Reward"), 1);
    EXPECT_EQ(GameData::Level(), 3);
    pendingReward_(); // and once more, after the popup is gone
    EXPECT_EQ(GameData::Gem(), 150);
}

TEST_F(WinPathFixture, TheRewardedClaimPaysTenfoldOnceAndWithoutAnAdThePopupWaitsForAClaim) {
    WinAt(1, 30);
    ShowVictory();
    UntilClaimButtons();
    Tap("ButtonMultipleClaim");
    Frame();
    EXPECT_EQ(Count("Rv Button"), 1);
    EXPECT_EQ(Count("Show Ad Rv"), 0) << "no ad is ready";
    EXPECT_TRUE(Shown("VictoryPopup"));
    EXPECT_EQ(GameData::Gem(), 0);

    RewardedAdReady();
    Tap("ButtonMultipleClaim");
    ASSERT_TRUE(pendingReward_);
    // Tenfold is counted on the points, 30 * 10 = 300, which is twice the plain claim of 150; the
    // repeated reward adds nothing.
    pendingReward_();
    pendingReward_();
    RunFor(0.5);
    EXPECT_EQ(GameData::Gem(), 300);
    EXPECT_EQ(LastValue("Get Reward"), "level:1,count:1,type:Gold,name:Gem,amount:300");
    EXPECT_EQ(Count("Get Reward"), 1);
    EXPECT_EQ(GameData::Level(), 2);
}

TEST_F(WinPathFixture, TheWaitIsOnRealTimeWhileTheBarFillsOnGameTime) {
    WinAt(2, 10);
    VictoryPopup* popup = ShowVictory();
    engine::Time::timeScale = 0.0f; // an ad covers the screen: game time stands still, so step frames
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_NEAR(popup->unlockPrg->ShownValue(), 1.0f / 3, 1e-4f) << "the bar's tween runs on game time";
    EXPECT_FALSE(popup->bottomBtn->ActiveSelf());
    engine::Time::timeScale = 1.0f;
    // 0.6 s of game time is enough for the half-second fill alone. Had the one-second wait stood
    // still as well, the buttons would need 1.5 s and still be hidden here.
    RunFor(0.6);
    EXPECT_TRUE(popup->bottomBtn->ActiveSelf()) << "the real-time wait was over while the game stood still";
}

TEST_F(WinPathFixture, APopupGoneDuringItsWaitLeavesNothingRunning) {
    WinAt(2, 10);
    ASSERT_NE(ShowVictory(), nullptr);
    // Half a second falls inside the one-second wait, so the popup goes with both the wait and the
    // fill outstanding; the 2 s run afterwards outlast the 1.5 s they need.
    RunFor(0.5);
    engine::LogCapture log;
    GameProbe::Ui()->HidePopup("VictoryPopup", true);
    RunFor(2.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << "the wait and the bar died with the popup";
    EXPECT_FALSE(Shown("VictoryPopup"));
}

} // namespace
