#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ads/MediationSdk.h"

namespace engine::ads {

struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0; // micros of the currency, as the network reports it
};

// One loaded app-open ad: shown once, reporting what happens to it.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;

    UIEvent<> OnAdFullScreenContentClosed;
    UIEvent<AdError> OnAdFullScreenContentFailed;
    UIEvent<> OnAdFullScreenContentOpened;
    UIEvent<> OnAdImpressionRecorded;
    UIEvent<AdValue> OnAdPaid;
};

enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Foreground, Background };

struct AdRequest {}; // the default request: no extras

// The app-open ad SDK: loads with a completion, and tells when the app comes and goes.
class AppOpenSdk {
public:
    virtual ~AppOpenSdk() = default;

    static AppOpenSdk* Current();
    static void SetCurrent(AppOpenSdk* sdk);

    // Exactly one of the ad and the error is set; called on the main thread.
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
    virtual void Load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                      LoadCompletion completion) = 0;

    UIEvent<AppState> AppStateChanged;
};

} // namespace engine::ads
