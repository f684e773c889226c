/*
 * Puts the game in a just-won state by writing the level, gems and score instead of playing a
 * match, then works the popups through their controls. The tests call WinAt before ShowVictory, so
 * the popup opens on those values, and UntilClaimButtons before pressing a claim. The ad stub and
 * the event readers let them fire the reward by hand and check what was reported.
 */
#include "tests/match/WinPathFixture.h"

#include "engine/ui/Button.h"

void WinPathFixture::SetUp() {
    MatchFixture::SetUp();
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 10));
}

void WinPathFixture::WinAt(int level, int total, int gem) {
    GameData::SetLevel(level);
    GameData::SetGem(gem);
    ThePlayer().totalScore = total;
}

Popup::VictoryPopup* WinPathFixture::ShowVictory() {
    engine::GameObject* popup = UiLayerCalls::ShowPopup("VictoryPopup");
    return popup ? popup->GetComponent<Popup::VictoryPopup>() : nullptr;
}

void WinPathFixture::UntilClaimButtons() {
    ASSERT_TRUE(RunUntil([&] { return GameProbe::Ui()->FindShownControl("ButtonClaim") != nullptr; }, 5));
}

Popup::NewUnlockPopup* WinPathFixture::UnlockPopup() const {
    engine::GameObject* control = GameProbe::Ui()->FindShownControl("ButtonLoseit");
    // The popup component sits on an ancestor of the button, so the walk goes up through the
    // parents; with no button shown the result is null.
    for (engine::GameObject* o = control; o; o = o->Parent())
        if (auto* popup = o->GetComponent<Popup::NewUnlockPopup>()) return popup;
    return nullptr;
}

void WinPathFixture::Click(const std::string& controlName) {
    engine::GameObject* control = GameProbe::Ui()->FindShownControl(controlName);
    ASSERT_NE(control, nullptr) << controlName << " is not shown";
    control->GetComponent<engine::Button>()->onClick.Invoke();
}

void WinPathFixture::RewardedAdReady() {
    using Monetize::AdManager;
    AdManager::SetIsInitialized(true);
    AdManager::IsRvFunc = [] { return true; };
    AdManager::ShowRvAction = [this](AdManager::Action reward, AdManager::Action, AdManager::Action) {
        // Only the reward callback is kept, and calling it does not clear it, so a test can fire
        // it twice.
        pendingReward_ = std::move(reward);
    };
}

int WinPathFixture::Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events_) n += e.name == event;
    return n;
}

std::string WinPathFixture::LastValue(const std::string& event) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == event) return it->value;
    return {};
}
