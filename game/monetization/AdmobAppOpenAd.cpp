/*
 * Keeps an app-open ad in hand and shows it when the app returns to the foreground. Start requests
 * the first ad and then listens for app state changes; a change to foreground leads to
 * ShowAdIfAvailable, which attaches the handlers and shows the ad. A dismissal or a failure to
 * present drops the used ad and requests the next one, which closes the cycle. Callbacks hold a
 * handle and test it, because an answer may come after the component is gone.
 */
#include "game/monetization/AdmobAppOpenAd.h"

#include <chrono>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

using engine::ads::AppOpenSdk;

namespace Monetize {

void AdmobAppOpenAd::Reflect(engine::FieldVisitor& v) {
    v.Field("androidAppOpenAdUnitId", androidAppOpenAdUnitId);
    v.Field("iosAppOpenAdUnitId", iosAppOpenAdUnitId);
}

bool AdmobAppOpenAd::IsAdAvailable() const {
    if (!ad) return false;
    // The 3600-second ratio makes count() a fractional number of hours: an ad loaded three and a
    // half hours ago gives 3.5 and may show, while one at exactly 4.0 is already stale.
    const std::chrono::duration<double, std::ratio<3600>> age = engine::MonotonicClock::Now() - loadTime;
    return age.count() < kFreshHours;
}

void AdmobAppOpenAd::Start() {
    AppOpenSdk* sdk = AppOpenSdk::Current();
    // LoadAd uses the current SDK without a test of its own, so this return must stay ahead of it.
    if (!sdk) return;
    LoadAd();
    appStateListener_ = sdk->AppStateChanged.Connect([self = engine::Handle<AdmobAppOpenAd>(this)](engine::ads::AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
}

void AdmobAppOpenAd::OnDestroy() { appStateListener_.Disconnect(); }

void AdmobAppOpenAd::LoadAd() {
    const engine::ads::AdRequest request;
    AppOpenSdk::Current()->Load(androidAppOpenAdUnitId, engine::ads::ScreenOrientation::Portrait, request,
                                [self = engine::Handle<AdmobAppOpenAd>(this)](std::shared_ptr<engine::ads::AppOpenAd> loaded,
                                                                              std::optional<engine::ads::AdError> error) {
                                    if (!self) return;
                                    AdmobAppOpenAd* me = self.Get();
                                    if (error) {
                                        engine::Log::Info("Failed to load the ad. (reason: " + error->message + ")");
                                        return;
                                    }
                                    me->ad = std::move(loaded);
                                    // Set together with the ad, so its age counts from the arrival
                                    // and not from the request, however long the load took.
                                    me->loadTime = engine::MonotonicClock::Now();
                                });
}

void AdmobAppOpenAd::OnAppStateChanged(engine::ads::AppState state) {
    if (state == engine::ads::AppState::Foreground) ShowAdIfAvailable();
}

void AdmobAppOpenAd::ShowAdIfAvailable() {
    // The flag stays set until a close or a failure, so the foreground change that follows a
    // closing ad cannot start a second show while the first is still open.
    if (!IsAdAvailable() || isShowingAd) return;
    // Showing from the ask on: a second foreground before "displayed" neither shows the ad again
    // nor subscribes its handlers twice.
    isShowingAd = true;
    const engine::Handle<AdmobAppOpenAd> self(this);
    ad->OnAdFullScreenContentClosed.AddListener([self] {
        if (self) self->HandleAdDidDismissFullScreenContent();
    });
    ad->OnAdFullScreenContentFailed.AddListener([self](engine::ads::AdError error) {
        if (self) self->HandleAdFailedToPresentFullScreenContent(error);
    });
    ad->OnAdFullScreenContentOpened.AddListener([self] {
        if (self) self->HandleAdDidPresentFullScreenContent();
    });
    ad->OnAdImpressionRecorded.AddListener([self] {
        if (self) self->HandleAdDidRecordImpression();
    });
    ad->OnAdPaid.AddListener([self](engine::ads::AdValue value) {
        if (self) self->HandlePaidEvent(value);
    });
    ad->Show();
}

void AdmobAppOpenAd::HandleAdDidDismissFullScreenContent() {
    engine::Log::Info("Closed app open ad");
    // An ad serves one show. Clearing it makes IsAdAvailable false until the load requested below
    // has delivered another.
    ad = nullptr;
    isShowingAd = false;
    LoadAd();
}

void AdmobAppOpenAd::HandleAdFailedToPresentFullScreenContent(const engine::ads::AdError& error) {
    engine::Log::Info("Failed to present the ad (reason: " + error.message + ")");
    ad = nullptr;
    isShowingAd = false; // else no app-open ad would ever show again
    LoadAd();
}

void AdmobAppOpenAd::HandleAdDidPresentFullScreenContent() {
    engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
}

void AdmobAppOpenAd::HandleAdDidRecordImpression() { engine::Log::Info("Recorded ad impression"); }

void AdmobAppOpenAd::HandlePaidEvent(const engine::ads::AdValue& value) {
    engine::Log::Info("Received paid event. (currency: " + value.currencyCode + ", value: " + std::to_string(value.value));
}

} // namespace Monetize
