#include "game/monetization/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Session.h"

namespace Monetize {
namespace {

// Without a network every ad call comes here; one line says why, not one per call.
bool saidNoNetwork = false;
const engine::Session::Piece saidPiece("ads said no network", [] { saidNoNetwork = false; });

void SayOnceNoNetwork() {
    if (saidNoNetwork) return;
    saidNoNetwork = true;
    engine::Log::Info("Sdk Init fail! (ads: the ad network has not started, so no ad shows and a reward takes its not-ready path)");
}

} // namespace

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
        // A reward button then does what it does for an ad that is not ready, never nothing.
        SayOnceNoNetwork();
        if (adsNotReadyCallback) adsNotReadyCallback();
        return;
    }
    if (ShowRvAction) ShowRvAction(std::move(rewardCallback), std::move(adsNotReadyCallback), std::move(noRewardCallback));
}

void AdManager::ActionProxy(const Action& action) {
    if (!initialized_) {
        SayOnceNoNetwork();
        return;
    }
    if (action) action();
}

namespace {
// The slots reach into the last session's ad SDKs.
const engine::Session::Piece piece("ad slots", [] { AdManager::ResetSlots(); });
} // namespace

void AdManager::ResetSlots() {
    ShowBannerAction = HideBannerAction = ShowMediumBannerAction = HideMediumBannerAction = nullptr;
    ShowInterstitialAction = ShowExtraInterstitialAction = nullptr;
    IsInterstitialFunc = IsExtraInterstitialFunc = IsRvFunc = nullptr;
    ShowRvAction = nullptr;
    initialized_ = false;
    bannerWanted_ = false;
}

} // namespace Monetize
