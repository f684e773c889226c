#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/ads/MediationSdk.h"
#include "game/monetization/ShowContinuation.h"

namespace Monetize {

// The game's side of the ad mediation SDK: starts it, loads the enabled formats with a capped
// back-off on failures, keeps the continuation of the full-screen ad on screen, and fills the
// facade's slots once the SDK has initialized. Screens reach it only through AdManager.
class MaxAd : public engine::Component {
public:
    ENGINE_COMPONENT(MaxAd)

    using Action = std::function<void()>;

    // Settings, from the scene.
    std::string sdkKey;
    bool enableBanner = false;
    std::string androidBannerAdUnitId, iosBannerAdUnitId;
    std::string bannerPosition = "BottomCenter";
    bool enableMediumBanner = false;
    std::string androidMediumBannerAdUnitId, iosMediumBannerAdUnitId;
    std::string mediumBannerPosition = "Centered";
    bool enableInterstitial = false;
    std::string androidInterstitialAdUnitId, iosInterstitialAdUnitId;
    bool enableExtraInterstitial = false;
    std::string androidExtraInterstitialAdUnitId, iosExtraInterstitialAdUnitId;
    bool enableRv = false;
    std::string androidRvAdUnitId, iosRvAdUnitId;
    // A full-screen ad counts as closed when the SDK has given no sign of it (no "displayed")
    // after watchdogSeconds of real time, or when a displayed one has not closed after the longest
    // a rewarded video or another format may play, so no fault of the SDK can keep the game
    // behind it, and no ad that plays legitimately is cut short.
    float watchdogSeconds = 30.0f;
    float displayedRvWatchdogSeconds = 180.0f;
    float displayedWatchdogSeconds = 120.0f;

    // Working state.
    std::string m_bannerAdUnitId, m_mediumBannerAdUnitId, m_interstitialAdUnitId, m_extraInterstitialAdUnitId, m_rvAdUnitId;
    int m_interRetryAttempt = 0;
    int m_extraInterRetryAttempt = 0;
    int m_rvRetryAttempt = 0;
    ShowContinuation m_interstitialCallback, m_extraInterstitialCallback, m_rvCallback;
    // Runs once when the rewarded ad's show ends without its reward.
    ShowContinuation m_rvNoRewardCallback;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override { InitSdk(); }
    void OnDestroy() override;

    void InitSdk();
    void InitUnitIds();
    void InitAds();
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();
    void InitializeMediumBannerAds();
    void ShowMediumBanner();
    void HideMediumBanner();
    void LoadInterstitial();
    void LoadExtraInterstitial();
    void ShowInterstitial(Action callback);
    void ShowExtraInterstitial(Action callback);
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRv(Action rvCallback, Action adsNotReady, Action noReward = nullptr);

    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string&) {}
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::ads::AdReward& reward);

    // 2, 4, 8, 16, 32, then 64 seconds for every further failure.
    static float RetryDelay(int attempt);

private:
    // One interstitial of the two: its unit, counter, continuation, load and watchdog.
    struct InterstitialSlot {
        const std::string& unitId;
        int& retryAttempt;
        ShowContinuation& callback;
        const char* loadName;
        const char* watchdogName;
    };
    InterstitialSlot SlotFor(const std::string& adUnitId);
    InterstitialSlot Main() { return SlotFor(m_interstitialAdUnitId); }
    InterstitialSlot Extra();
    void Load(const InterstitialSlot& slot);
    void Show(const InterstitialSlot& slot, Action callback);
    void Closed(const InterstitialSlot& slot);
    void StartWatchdog(const char* name, float seconds, Action onExpiry);
    // Closed, failed or released: a new ad loads, and without its reward by the next frame the
    // show's no-reward continuation runs.
    void RvShowEnded();
    void SubscribeInterstitialHandlers();
    template <class... Args, class Handler>
    void Subscribe(engine::UIEvent<Args...>& event, Handler handler);

    std::vector<engine::Connection> connections_;
};

} // namespace Monetize
