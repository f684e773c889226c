#include "game/monetization/AdManager.h"

#include "engine/core/Log.h"

namespace Monetize {

void AdManager::ShowInterstitial(Action callback) {
    if (ShowInterstitialAction) ShowInterstitialAction(std::move(callback));
}

void AdManager::ShowExtraInterstitial(Action callback) {
    if (ShowExtraInterstitialAction) ShowExtraInterstitialAction(std::move(callback));
}

void AdManager::SetIsInitialized(bool value) {
    initialized_ = value;
    if (initialized_ && bannerWanted_) ActionProxy(ShowBannerAction);
}

void AdManager::ShowBanner() {
    bannerWanted_ = true;
    ActionProxy(ShowBannerAction);
}

void AdManager::HideBanner() {
    bannerWanted_ = false;
    ActionProxy(HideBannerAction);
}

void AdManager::ShowRv(Action rewardCallback, Action adsNotReadyCallback, Action noRewardCallback) {
    if (!initialized_) {
        engine::Log::Warning("Sdk Init fail!");
        return;
    }
    if (ShowRvAction) ShowRvAction(std::move(rewardCallback), std::move(adsNotReadyCallback), std::move(noRewardCallback));
}

void AdManager::ActionProxy(const Action& action) {
    if (!initialized_) {
        engine::Log::Warning("Sdk Init fail!");
        return;
    }
    if (action) action();
}

void AdManager::ResetSlots() {
    ShowBannerAction = HideBannerAction = ShowMediumBannerAction = HideMediumBannerAction = nullptr;
    ShowInterstitialAction = ShowExtraInterstitialAction = nullptr;
    IsInterstitialFunc = IsExtraInterstitialFunc = IsRvFunc = nullptr;
    ShowRvAction = nullptr;
    initialized_ = false;
    bannerWanted_ = false;
}

} // namespace Monetize
