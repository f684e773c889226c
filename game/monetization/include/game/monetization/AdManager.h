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
    static inline std::function<void(Action, Action)> ShowRvAction;
    static inline std::function<bool()> IsRvFunc;

    static bool IsInitialized() { return initialized_; }
    static void SetIsInitialized(bool value) { initialized_ = value; }

    static void ShowBanner() { ActionProxy(ShowBannerAction); }
    static void HideBanner() { ActionProxy(HideBannerAction); }
    static void ShowMediumBanner() { ActionProxy(ShowMediumBannerAction); }
    static void HideMediumBanner() { ActionProxy(HideMediumBannerAction); }
    static void ShowInterstitial(Action callback);
    static void ShowExtraInterstitial(Action callback);
    static bool IsInterstitialReady() { return IsInterstitialFunc ? IsInterstitialFunc() : false; }
    static bool IsExtraInterstitialReady() { return IsExtraInterstitialFunc ? IsExtraInterstitialFunc() : false; }
    static bool IsRvReady() { return IsRvFunc ? IsRvFunc() : false; }
    static void ShowRv(Action rewardCallback, Action adsNotReadyCallback);

    // Empties every slot, as at app start (a new run in the same process: tests).
    static void ResetSlots();

private:
    static void ActionProxy(const Action& action);
    static void ActionProxy(const std::function<void(Action, Action)>& action, Action callback1, Action callback2);

    static inline bool initialized_ = false;
};

} // namespace Monetize
