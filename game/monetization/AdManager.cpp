#include "game/monetization/AdManager.h"

#include "engine/core/Log.h"

namespace Monetize {
namespace {

// Without a network every ad call comes here; one line says why, not one per call.
void SayOnceNoNetwork() {
    static bool said = false;
    if (said) return;
    said = true;
    engine::Log::Info("ads: the ad network has not started, so no ad shows and a reward takes its not-ready path");
}

} // namespace

void AdManager::ShowInterstitial(Action callback) {
    if (ShowInterstitialAction) ShowInterstitialAction(std::move(callback));
}

void AdManager::ShowExtraInterstitial(Action callback) {
    if (ShowExtraInterstitialAction) ShowExtraInterstitialAction(std::move(callback));
}

void AdManager::ShowRv(Action rewardCallback, Action adsNotReadyCallback) {
    ActionProxy(ShowRvAction, std::move(rewardCallback), std::move(adsNotReadyCallback));
}

void AdManager::ActionProxy(const Action& action) {
    if (!initialized_) {
        SayOnceNoNetwork();
        return;
    }
    if (action) action();
}

void AdManager::ActionProxy(const std::function<void(Action, Action)>& action, Action callback1, Action callback2) {
    if (!initialized_) {
        // A reward button then does what it does for an ad that is not ready, never nothing.
        SayOnceNoNetwork();
        if (callback2) callback2();
        return;
    }
    if (action) action(std::move(callback1), std::move(callback2));
}

void AdManager::ResetSlots() {
    ShowBannerAction = HideBannerAction = ShowMediumBannerAction = HideMediumBannerAction = nullptr;
    ShowInterstitialAction = ShowExtraInterstitialAction = nullptr;
    IsInterstitialFunc = IsExtraInterstitialFunc = IsRvFunc = nullptr;
    ShowRvAction = nullptr;
    initialized_ = false;
}

} // namespace Monetize
