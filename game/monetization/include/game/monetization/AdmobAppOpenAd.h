#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/ads/AppOpenSdk.h"

namespace Monetize {

// Shows an app-open ad when the app comes back to the foreground, if one is loaded, younger than
// four hours and none is showing already. It stands apart from the facade and the mediated ads.
class AdmobAppOpenAd : public engine::Component {
public:
    ENGINE_COMPONENT(AdmobAppOpenAd)

    static constexpr double kFreshHours = 4.0;

    std::string androidAppOpenAdUnitId;
    std::string iosAppOpenAdUnitId;

    std::shared_ptr<engine::ads::AppOpenAd> ad;
    bool isShowingAd = false; // from the ask to show until the close or the failure
    // On the monotonic clock: a device clock set back must not make a stale ad look fresh.
    engine::MonotonicClock::Duration loadTime{};

    const std::string& AppOpenAdUnitId() const { return androidAppOpenAdUnitId; }
    bool IsAdAvailable() const;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void OnAppStateChanged(engine::ads::AppState state);
    void ShowAdIfAvailable();
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const engine::ads::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const engine::ads::AdValue& value);

private:
    engine::Connection appStateListener_;
};

} // namespace Monetize
