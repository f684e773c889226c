#pragma once
#include <functional>
#include <string>

#include "engine/ui/ProgressBar.h"
#include "game/flow/GameData.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/ui/popups/NewUnlockPopup.h"
#include "game/ui/popups/VictoryPopup.h"
#include "tests/match/MatchFixture.h"

// The win path's popups from a won match's end, shown directly on the main screen as the share
// popup's button would show them, with a rewarded ad that can be made ready and rewarded by hand.
class WinPathFixture : public MatchFixture {
protected:
    void SetUp() override;

    // A won match's end at that level: the player's total set, the diamonds as given.
    void WinAt(int level, int total, int gem = 0);
    Popup::VictoryPopup* ShowVictory();
    // Runs until the victory popup's claim buttons are up.
    void UntilClaimButtons();
    Popup::NewUnlockPopup* UnlockPopup() const;
    void Click(const std::string& controlName);

    // A rewarded ad that is ready and hands its reward to the test instead of playing.
    void RewardedAdReady();
    std::function<void()> pendingReward_;
    int Count(const std::string& event) const;
    std::string LastValue(const std::string& event) const;
};
