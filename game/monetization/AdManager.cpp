#include "game/monetization/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Session.h"

namespace Monetize {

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
        engine::Log::Warning("Sdk Init fail!");
        return;
    }
    if (action) action();
}

void AdManager::ActionProxy(const std::function<void(Action, Action)>& action, Action callback1, Action callback2) {
    if (!initialized_) {
        engine::Log::Warning("Sdk Init fail!");
        return;
    }
    if (action) action(std::move(callback1), std::move(callback2));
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
}

} // namespace Monetize
