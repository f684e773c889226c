// The new-unlock popup after a level-3 claim: the price against the diamonds, the three endings
// and what each leaves in the stored outfit list, each ending the match once.
#include "engine/ui/Button.h"
#include "game/stage/ResManager.h"
#include "tests/match/WinPathFixture.h"

namespace {

class NewUnlock : public WinPathFixture {
protected:
    // Claims a level-3 win of this total with these diamonds; the new-unlock popup is then up.
    void OpenWith(int gem, int total = 0) {
        WinAt(3, total, gem);
        GameData::SetCurrentUnlockingCloth("cloth4");
        ShowVictory();
        UntilClaimButtons();
        Tap("ButtonClaim");
        RunFor(0.5);
        ASSERT_NE(UnlockPopup(), nullptr);
    }
    const ManClothToSaveLocal& Stored(const std::string& name) const {
        static std::vector<ManClothToSaveLocal> list;
        list = GameData::ManClothList();
        for (const auto& c : list)
            if (c.name == name) return c;
        throw std::runtime_error("no stored " + name);
    }
    engine::Button& Pay() const { return *UnlockPopup()->payDiamondButton.Get(); }
};

TEST_F(NewUnlock, ExactlyThePricePaysAndUnlocksAfterTheTwoEvents) {
    OpenWith(2000);
    ASSERT_TRUE(Pay().interactable);
    const size_t before = events_.size();
    Tap("ButtonPayDiamond");
    ASSERT_GE(events_.size(), before + 2);
    EXPECT_EQ(events_[before].name, "Consumption");
    EXPECT_EQ(events_[before].value, "level:3,count:3,type:EQ,name:unlockCloth");
    EXPECT_EQ(events_[before + 1].name, "boy_cloth_3");
    EXPECT_EQ(events_[before + 1].value, "level:3");
    EXPECT_EQ(GameData::Gem(), 0);
    EXPECT_EQ(Stored("cloth4").isUnlock, 1);
    EXPECT_EQ(GameData::Level(), 4);
}

// Until the popup ends, the save holds the level as before the win: an app killed here plays
// the level again rather than keep its diamonds and pay them a second time.
TEST_F(NewUnlock, TheClaimCountsTowardsThePriceAndIsSavedWithTheUnlockAndTheLevel) {
    OpenWith(1900, 20);
    EXPECT_EQ(GameData::Gem(), 1900);
    EXPECT_EQ(GameData::Level(), 3);
    ASSERT_TRUE(Pay().interactable) << "1900 and the claim's 100 make the price";
    Tap("ButtonPayDiamond");
    EXPECT_EQ(GameData::Gem(), 0);
    EXPECT_EQ(GameData::Level(), 4);
    EXPECT_EQ(Stored("cloth4").isUnlock, 1);
}

TEST_F(NewUnlock, OneDiamondShortThePayButtonIsDisabledAndLooksItWhileFreeAndLoseStillWork) {
    OpenWith(1999);
    EXPECT_FALSE(Pay().interactable);
    const auto* image = Pay().gameObject()->GetComponent<engine::Image>();
    EXPECT_LT(image->color.r, 0.9f) << "greyed";
    EXPECT_FALSE(GameProbe::TapControl(*Pay().gameObject()));
    EXPECT_EQ(GameData::Gem(), 1999);

    Tap("ButtonFree"); // no rewarded ad: only the button's event, the popup stays
    Frame();
    EXPECT_EQ(Count("Rv Button"), 1);
    EXPECT_EQ(LastValue("Rv Button"), "level:3,count:3,type:BONUS,name:newUnlock");
    ASSERT_NE(UnlockPopup(), nullptr);

    Tap("ButtonLoseit");
    RunFor(0.5);
    EXPECT_EQ(Stored("cloth4").isUnlock, 0);
    EXPECT_EQ(Stored("cloth4").prgIndex, 0);
    EXPECT_EQ(GameData::Gem(), 1999);
    EXPECT_EQ(GameData::Level(), 4);
    EXPECT_TRUE(Shown("MainView"));
}

TEST_F(NewUnlock, TheFreeUnlockWaitsForTheRewardAndEveryEndingAfterTheFirstDoesNothing) {
    RewardedAdReady();
    OpenWith(2500);
    auto& lose = *GameProbe::Ui()->FindShownControl("ButtonLoseit")->GetComponent<engine::Button>();
    auto& pay = Pay();
    Tap("ButtonFree");
    EXPECT_EQ(Count("Show Ad Rv"), 1);
    EXPECT_EQ(Count("boy_cloth_3"), 0) << "sent with the reward, not the tap";
    ASSERT_TRUE(pendingReward_);
    pendingReward_();
    EXPECT_EQ(Count("boy_cloth_3"), 1);
    EXPECT_EQ(Stored("cloth4").isUnlock, 1);
    EXPECT_EQ(GameData::Level(), 4);
    // A second reward, a late tap to pay or to let it go: nothing more happens.
    pendingReward_();
    pay.onClick.Invoke();
    lose.onClick.Invoke();
    RunFor(0.5);
    EXPECT_EQ(GameData::Level(), 4);
    EXPECT_EQ(GameData::Gem(), 2500);
    EXPECT_EQ(Count("boy_cloth_3"), 1);
    EXPECT_EQ(Stored("cloth4").isUnlock, 1);
}

} // namespace
