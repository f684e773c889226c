#pragma once
#include <functional>

#include "game/foundation/Singleton.h"

namespace Monetize {

// The ad facade. Its slots stay empty until the mediated-ads integration fills them; until then
// nothing is ready and nothing is shown. All state is class-wide and lasts for the app's run.
class AdManager : public Misc::Singleton<AdManager> {
public:
    ENGINE_COMPONENT(AdManager)

    using Action = std::function<void()>;

    static inline Action ShowBannerAction, HideBannerAction;
    static inline Action ShowMediumBannerAction, HideMediumBannerAction;
    static inline std::function<void(Action)> ShowInterstitialAction;
    static inline std::function<bool()> IsInterstitialFunc;
    static inline std::function<void(Action)> ShowExtraInterstitialAction;
    static inline std::function<bool()> IsExtraInterstitialFunc;
    // reward, not ready, and the show's end without its reward (display failure, close, watchdog).
    static inline std::function<void(Action, Action, Action)> ShowRvAction;
    static inline std::function<bool()> IsRvFunc;

    static bool IsInitialized() { return initialized_; }
    static void SetIsInitialized(bool value);

    // Asked before the SDK's start has completed, the banner shows once it has.
    static void ShowBanner();
    static void HideBanner();
    static void ShowMediumBanner() { ActionProxy(ShowMediumBannerAction); }
    static void HideMediumBanner() { ActionProxy(HideMediumBannerAction); }
    static void ShowInterstitial(Action callback);
    static void ShowExtraInterstitial(Action callback);
    static bool IsInterstitialReady() { return IsInterstitialFunc ? IsInterstitialFunc() : false; }
    static bool IsExtraInterstitialReady() { return IsExtraInterstitialFunc ? IsExtraInterstitialFunc() : false; }
    static bool IsRvReady() { return IsRvFunc ? IsRvFunc() : false; }
    static void ShowRv(Action rewardCallback, Action adsNotReadyCallback, Action noRewardCallback = nullptr);

    // Empties every slot, as at app start (a new run in the same process: tests).
    static void ResetSlots();

private:
    static void ActionProxy(const Action& action);

    static inline bool initialized_ = false;
    static inline bool bannerWanted_ = false;
};

} // namespace Monetize
