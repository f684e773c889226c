/*
 * Connects the game's ad facade to the mediation SDK. Start sets the key and starts the SDK; its
 * initialized event then creates or loads the enabled formats, fills AdManager's slots and marks
 * the facade ready. A full-screen show stores its continuations, starts a named watchdog and asks
 * the SDK to show; the close, the display failure or the watchdog ends it and loads the next ad.
 * The two interstitials share one set of handlers and are told apart by unit id, while the
 * rewarded ad has its own path because its reward and its close are separate events.
 */
#include "game/monetization/MaxAd.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Fields.h"
#include "game/monetization/AdManager.h"

using engine::ads::AdError;
using engine::ads::MediationSdk;

namespace Monetize {
namespace {

MediationSdk* Sdk() { return MediationSdk::Current(); }

engine::ads::AdViewPosition PositionOf(const std::string& name) {
    // The content check refuses unknown names before the game starts.
    return engine::ads::ParseAdViewPosition(name).value_or(engine::ads::AdViewPosition::BottomCenter);
}

} // namespace

// Only the scene settings are listed here; the m_ working state is rebuilt at run time and stays
// out.
void MaxAd::Reflect(engine::FieldVisitor& v) {
    v.Field("sdkKey", sdkKey);
    v.Field("enableBanner", enableBanner);
    v.Field("androidBannerAdUnitId", androidBannerAdUnitId);
    v.Field("iosBannerAdUnitId", iosBannerAdUnitId);
    v.Field("bannerPosition", bannerPosition);
    v.Field("enableMediumBanner", enableMediumBanner);
    v.Field("androidMediumBannerAdUnitId", androidMediumBannerAdUnitId);
    v.Field("iosMediumBannerAdUnitId", iosMediumBannerAdUnitId);
    v.Field("mediumBannerPosition", mediumBannerPosition);
    v.Field("enableInterstitial", enableInterstitial);
    v.Field("androidInterstitialAdUnitId", androidInterstitialAdUnitId);
    v.Field("iosInterstitialAdUnitId", iosInterstitialAdUnitId);
    v.Field("enableExtraInterstitial", enableExtraInterstitial);
    v.Field("androidExtraInterstitialAdUnitId", androidExtraInterstitialAdUnitId);
    v.Field("iosExtraInterstitialAdUnitId", iosExtraInterstitialAdUnitId);
    v.Field("enableRv", enableRv);
    v.Field("androidRvAdUnitId", androidRvAdUnitId);
    v.Field("iosRvAdUnitId", iosRvAdUnitId);
    v.Field("watchdogSeconds", watchdogSeconds);
    v.Field("displayedRvWatchdogSeconds", displayedRvWatchdogSeconds);
    v.Field("displayedWatchdogSeconds", displayedWatchdogSeconds);
}

// std::invoke takes a member function as well as a captureless lambda whose first parameter is
// MaxAd&. The lambdas serve events whose arguments differ from the handler's, such as an AdError
// reduced to its code.
template <class... Args, class Handler>
void MaxAd::Subscribe(engine::UIEvent<Args...>& event, Handler handler) {
    // Bound to this component: its handlers go with it.
    connections_.push_back(event.Connect([self = engine::Handle<MaxAd>(this), handler](Args... args) {
        if (self) std::invoke(handler, *self.Get(), args...);
    }));
}

// A connection may outlive the SDK: whichever goes first, nothing dangles.
void MaxAd::OnDestroy() { connections_.clear(); }

// --- start-up ----------------------------------------------------------------------------------

void MaxAd::InitSdk() {
    // The copies must exist before the SDK starts, since InitAds creates and loads by them.
    InitUnitIds();
    MediationSdk* sdk = Sdk();
    if (!sdk) return; // no SDK on this platform: the facade stays uninitialized
    // Connected before InitializeSdk, so that a completion raised during that call is heard too.
    connections_.push_back(sdk->OnSdkInitializedEvent.Connect([self = engine::Handle<MaxAd>(this)] {
        if (self) {
            // The order matters: SetIsInitialized(true) at once shows a banner that was asked for
            // earlier, through ShowBannerAction. That slot must be filled and the banner created
            // by then.
            self->InitAds();
            AdManager::SetIsInitialized(true);
        }
    }));
    sdk->SetSdkKey(sdkKey);
    sdk->InitializeSdk();
}

void MaxAd::InitUnitIds() {
    m_bannerAdUnitId = androidBannerAdUnitId;
    m_mediumBannerAdUnitId = androidMediumBannerAdUnitId;
    m_interstitialAdUnitId = androidInterstitialAdUnitId;
    m_rvAdUnitId = androidRvAdUnitId;
    m_extraInterstitialAdUnitId = androidExtraInterstitialAdUnitId;
}

void MaxAd::InitAds() {
    // Every slot holds only a handle to this component: a call after it is gone does nothing.
    const engine::Handle<MaxAd> self(this);
    // A disabled format gets no slots here. With its slots empty, the facade's ready query for it
    // answers false.
    if (enableBanner) {
        InitializeBannerAds();
        AdManager::ShowBannerAction = [self] {
            if (self) self->ShowBanner();
        };
        AdManager::HideBannerAction = [self] {
            if (self) self->HideBanner();
        };
    }
    if (enableMediumBanner) {
        InitializeMediumBannerAds();
        AdManager::ShowMediumBannerAction = [self] {
            if (self) self->ShowMediumBanner();
        };
        AdManager::HideMediumBannerAction = [self] {
            if (self) self->HideMediumBanner();
        };
    }
    // Subscribed once for both formats, because they share the SDK's events. Doing it per format
    // would run every handler twice, and a single load failure would then count as two. It also
    // comes before the first load, so no early answer is missed.
    if (enableInterstitial || enableExtraInterstitial) SubscribeInterstitialHandlers();
    if (enableInterstitial) {
        LoadInterstitial();
        AdManager::ShowInterstitialAction = [self](Action callback) {
            if (self) self->ShowInterstitial(std::move(callback));
        };
        AdManager::IsInterstitialFunc = [self] { return self && Sdk()->IsInterstitialReady(self->m_interstitialAdUnitId); };
    }
    if (enableExtraInterstitial) {
        LoadExtraInterstitial();
        AdManager::ShowExtraInterstitialAction = [self](Action callback) {
            if (self) self->ShowExtraInterstitial(std::move(callback));
        };
        AdManager::IsExtraInterstitialFunc = [self] { return self && Sdk()->IsInterstitialReady(self->m_extraInterstitialAdUnitId); };
    }
    if (enableRv) {
        InitializeRewardedAds();
        AdManager::ShowRvAction = [self](Action reward, Action notReady, Action noReward) {
            if (self) self->ShowRv(std::move(reward), std::move(notReady), std::move(noReward));
        };
        AdManager::IsRvFunc = [self] { return self && Sdk()->IsRewardedAdReady(self->m_rvAdUnitId); };
    }
}

// Callers raise the counter first, so the first failure passes 1 and waits 2 seconds; attempt 9 is
// capped to 6 and waits 64.
float MaxAd::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

// The wait is in real seconds, so a game clock that is slowed or stopped does not stretch it. The
// coroutine reads seconds and onExpiry from the lambda's captures, so the lambda has to live until
// the routine ends. The displayed handlers start it again under the same name to swap the short
// limit for the long one.
void MaxAd::StartWatchdog(const char* name, float seconds, Action onExpiry) {
    StartRoutine(name, [seconds, onExpiry = std::move(onExpiry)]() -> engine::Routine {
        co_await engine::WaitRealSeconds{seconds};
        onExpiry();
    });
}

// --- banners -----------------------------------------------------------------------------------

void MaxAd::InitializeBannerAds() {
    Sdk()->CreateBanner(m_bannerAdUnitId, PositionOf(bannerPosition));
    Sdk()->SetBannerBackgroundColor(m_bannerAdUnitId, glm::vec4(1.0f));
}

void MaxAd::ShowBanner() { Sdk()->ShowBanner(m_bannerAdUnitId); }
void MaxAd::HideBanner() { Sdk()->HideBanner(m_bannerAdUnitId); }
void MaxAd::InitializeMediumBannerAds() { Sdk()->CreateMRec(m_mediumBannerAdUnitId, PositionOf(mediumBannerPosition)); }
void MaxAd::ShowMediumBanner() { Sdk()->ShowMRec(m_mediumBannerAdUnitId); }
void MaxAd::HideMediumBanner() { Sdk()->HideMRec(m_mediumBannerAdUnitId); }

// --- the two interstitials ---------------------------------------------------------------------

MaxAd::InterstitialSlot MaxAd::SlotFor(const std::string& adUnitId) {
    if (adUnitId == m_interstitialAdUnitId)
        return {m_interstitialAdUnitId, m_interRetryAttempt, m_interstitialCallback, "LoadInterstitial", "InterstitialWatchdog"};
    return Extra();
}

MaxAd::InterstitialSlot MaxAd::Extra() {
    return {m_extraInterstitialAdUnitId, m_extraInterRetryAttempt, m_extraInterstitialCallback, "LoadExtraInterstitial",
            "ExtraInterstitialWatchdog"};
}

void MaxAd::SubscribeInterstitialHandlers() {
    auto& events = Sdk()->Interstitial;
    Subscribe(events.OnAdLoadedEvent, &MaxAd::OnInterstitialLoadedEvent);
    Subscribe(
        events.OnAdLoadFailedEvent,
        +[](MaxAd& ad, const std::string& unit, AdError error) { ad.OnInterstitialFailedEvent(unit, error.code); });
    Subscribe(
        events.OnAdDisplayFailedEvent,
        +[](MaxAd& ad, const std::string& unit, AdError error) { ad.InterstitialFailedToDisplayEvent(unit, error.code); });
    Subscribe(events.OnAdDisplayedEvent, &MaxAd::OnInterstitialDisplayedEvent);
    Subscribe(events.OnAdHiddenEvent, &MaxAd::OnInterstitialDismissedEvent);
}

void MaxAd::LoadInterstitial() { Load(Main()); }
void MaxAd::LoadExtraInterstitial() { Load(Extra()); }
void MaxAd::Load(const InterstitialSlot& slot) { Sdk()->LoadInterstitial(slot.unitId); }

void MaxAd::ShowInterstitial(Action callback) { Show(Main(), std::move(callback)); }
void MaxAd::ShowExtraInterstitial(Action callback) { Show(Extra(), std::move(callback)); }

void MaxAd::Show(const InterstitialSlot& slot, Action callback) {
    // With no ad ready the caller's continuation runs at once, so the game goes on; nothing is
    // stored and no watchdog starts.
    if (!Sdk()->IsInterstitialReady(slot.unitId)) {
        if (callback) callback();
        return;
    }
    // The continuation and the watchdog are in place before the SDK is asked to show, so an event
    // raised inside that call finds both.
    slot.callback.Store(std::move(callback));
    const std::string unitId = slot.unitId;
    // The lambda keeps the id and looks the slot up again at expiry, so it does not depend on this
    // call's slot.
    StartWatchdog(slot.watchdogName, watchdogSeconds, [this, unitId] { Closed(SlotFor(unitId)); });
    Sdk()->ShowInterstitial(slot.unitId);
}

void MaxAd::OnInterstitialDisplayedEvent(const std::string& adUnitId) {
    const InterstitialSlot slot = SlotFor(adUnitId);
    // With the default limits, a show released at 30 seconds and reported as displayed at 35 would
    // otherwise get a new 120-second watchdog, which would end it a second time.
    if (!IsRoutineRunning(slot.watchdogName)) return; // already released
    const std::string unitId = slot.unitId;
    StartWatchdog(slot.watchdogName, displayedWatchdogSeconds, [this, unitId] { Closed(SlotFor(unitId)); });
}

// After a success the next failure starts again from the 2-second delay.
void MaxAd::OnInterstitialLoadedEvent(const std::string& adUnitId) { SlotFor(adUnitId).retryAttempt = 0; }

void MaxAd::OnInterstitialFailedEvent(const std::string& adUnitId, int) {
    InterstitialSlot slot = SlotFor(adUnitId);
    ++slot.retryAttempt;
    // The counter's address tells which of the two slots this is, so the retry needs to capture
    // only a flag.
    const bool main = &slot.retryAttempt == &m_interRetryAttempt;
    Invoke(slot.loadName, RetryDelay(slot.retryAttempt), [this, main] { main ? LoadInterstitial() : LoadExtraInterstitial(); });
}

void MaxAd::InterstitialFailedToDisplayEvent(const std::string& adUnitId, int) {
    InterstitialSlot slot = SlotFor(adUnitId);
    // Stopped first, or the watchdog would later treat this failed show as closed and load once
    // more.
    StopRoutine(slot.watchdogName);
    Load(slot);
    slot.callback.RunOnce();
}

void MaxAd::OnInterstitialDismissedEvent(const std::string& adUnitId) { Closed(SlotFor(adUnitId)); }

// The common end for the hidden event and for both watchdog limits. The continuation runs once, so
// a hidden event that arrives after the watchdog has released the show does not repeat it.
void MaxAd::Closed(const InterstitialSlot& slot) {
    StopRoutine(slot.watchdogName);
    slot.callback.RunOnce();
    Load(slot);
}

// --- rewarded ----------------------------------------------------------------------------------

void MaxAd::InitializeRewardedAds() {
    auto& events = Sdk()->Rewarded;
    // All handlers are attached before the first load at the end, so its result cannot be missed.
    Subscribe(events.OnAdLoadedEvent, &MaxAd::OnRewardedAdLoadedEvent);
    Subscribe(
        events.OnAdLoadFailedEvent,
        +[](MaxAd& ad, const std::string& unit, AdError error) { ad.OnRewardedAdFailedEvent(unit, error.code); });
    Subscribe(
        events.OnAdDisplayFailedEvent,
        +[](MaxAd& ad, const std::string& unit, AdError error) { ad.OnRewardedAdFailedToDisplayEvent(unit, error.code); });
    Subscribe(events.OnAdDisplayedEvent, &MaxAd::OnRewardedAdDisplayedEvent);
    Subscribe(events.OnAdClickedEvent, &MaxAd::OnRewardedAdClickedEvent);
    Subscribe(events.OnAdHiddenEvent, &MaxAd::OnRewardedAdDismissedEvent);
    Subscribe(events.OnAdReceivedRewardEvent, &MaxAd::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void MaxAd::LoadRewardedAd() { Sdk()->LoadRewardedAd(m_rvAdUnitId); }

void MaxAd::ShowRv(Action rvCallback, Action adsNotReady, Action noReward) {
    // Only the not-ready path runs here; the reward and no-reward continuations are dropped, and
    // those of an earlier show stay untouched.
    if (!Sdk()->IsRewardedAdReady(m_rvAdUnitId)) {
        if (adsNotReady) adsNotReady();
        return;
    }
    m_rvCallback.Store(std::move(rvCallback));
    m_rvNoRewardCallback.Store(std::move(noReward));
    // A no-reward wait left over from the previous show would wake in the next frame, find this
    // show's reward still due and report it as lost.
    StopRoutine("RvNoReward");
    StartWatchdog("RvWatchdog", watchdogSeconds, [this] { RvShowEnded(); });
    Sdk()->ShowRewardedAd(m_rvAdUnitId);
}

void MaxAd::OnRewardedAdDisplayedEvent(const std::string&) {
    // Moves from the limit for no sign of the ad to the longer one for playing, by default from 30
    // to 180 seconds. Without a running watchdog the show has already ended and gets no new one.
    if (IsRoutineRunning("RvWatchdog")) StartWatchdog("RvWatchdog", displayedRvWatchdogSeconds, [this] { RvShowEnded(); });
}

// Every end of a rewarded show comes here. If the close and the reward arrive in frame 10, the
// reward is no longer due in frame 11 and nothing more runs; if no reward came, the no-reward
// continuation runs in frame 11.
void MaxAd::RvShowEnded() {
    LoadRewardedAd();
    // Nothing to wait for when no such continuation is due, as after it has already run.
    if (!m_rvNoRewardCallback.Due()) return;
    // A reward may follow the close in the same frame.
    StartRoutine("RvNoReward", [this]() -> engine::Routine {
        co_await engine::WaitFrame{};
        if (m_rvCallback.Due()) m_rvNoRewardCallback.RunOnce();
    });
}

void MaxAd::OnRewardedAdLoadedEvent(const std::string&) { m_rvRetryAttempt = 0; }

void MaxAd::OnRewardedAdFailedEvent(const std::string&, int) {
    // Raised before the delay is computed: the third failure in a row waits 8 seconds.
    ++m_rvRetryAttempt;
    Invoke("LoadRewardedAd", RetryDelay(m_rvRetryAttempt), [this] { LoadRewardedAd(); });
}

void MaxAd::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
    // A watchdog left running would end the same show again.
    StopRoutine("RvWatchdog");
    RvShowEnded();
}

void MaxAd::OnRewardedAdDismissedEvent(const std::string&) {
    StopRoutine("RvWatchdog");
    RvShowEnded();
}

// A reward after the close still pays; a second one for the same show does not.
void MaxAd::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::ads::AdReward&) { m_rvCallback.RunOnce(); }

} // namespace Monetize
