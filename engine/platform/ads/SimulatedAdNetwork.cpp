/*
 * Plays both ad SDKs from a profile: a call changes the state of its unit at once, while start-up,
 * load and display results are queued by After and run by Tick when due. A full-screen ad is
 * loaded, then passes through Show or ShowAppOpen to Present, which fills the single slot shown_
 * until Close empties it. Banners skip that slot: a strip is drawn once it is both loaded and
 * wanted, whichever comes last. Tick must therefore run every frame.
 */
#include "engine/platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::ads {

// An app-open ad of the simulated network; it asks the network to put it on the screen.
class SimulatedAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<SimulatedAppOpenAd> {
public:
    SimulatedAppOpenAd(SimulatedAdNetwork& network, std::string unitId)
        : network_(&network), alive_(network.alive_), unitId_(std::move(unitId)) {}

    void Show() override {
        // The weak pointer expires with the network, so an ad kept longer does nothing here and
        // never follows the raw pointer. The call also needs the ad to be owned by a shared_ptr,
        // as Load creates it.
        if (alive_.lock()) network_->ShowAppOpen(shared_from_this());
    }
    const std::string& UnitId() const { return unitId_; }
    bool used = false; // an app-open ad is shown once

private:
    SimulatedAdNetwork* network_;
    std::weak_ptr<bool> alive_;
    std::string unitId_;
};

namespace {

// The value is in micros, so 1500 is 0.0015 dollars.
const AdValue kPaidValue{"USD", 1500}; // what every app-open impression earns on this network

} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdProfile profile) : profile_(std::move(profile)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (!current_) return;
    lifecycle_.Disconnect();
    // Another SDK may have been made current since, so each pointer is cleared only if it still
    // names this network.
    if (MediationSdk::Current() == this) MediationSdk::SetCurrent(nullptr);
    if (AppOpenSdk::Current() == this) AppOpenSdk::SetCurrent(nullptr);
}

SimulatedAdNetwork* SimulatedAdNetwork::Current() {
    return MediationSdk::Current() ? dynamic_cast<SimulatedAdNetwork*>(MediationSdk::Current()) : nullptr;
}

void SimulatedAdNetwork::MakeCurrent() {
    MediationSdk::SetCurrent(this);
    AppOpenSdk::SetCurrent(this);
    lifecycle_ = AppLifecycle::Changed().Connect(
        [this](bool background) { AppStateChanged.Invoke(background ? AppState::Background : AppState::Foreground); });
    current_ = true;
}

void SimulatedAdNetwork::DeclareUnit(const std::string& unitId, AdFormat format) { declared_[unitId] = format; }

// Due times and the close countdown are both measured on this clock, so they can be compared
// directly.
double SimulatedAdNetwork::Now() { return Time::unscaledTime; }

void SimulatedAdNetwork::After(double seconds, std::function<void()> deliver) {
    // A network that does not answer drops the delivery here, so a load stays in Loading and
    // start-up never reports.
    if (!profile_.answers) return;
    pending_.push_back({Now() + seconds, nextOrder_++, std::move(deliver)});
}

void SimulatedAdNetwork::Tick() {
    // What a delivery schedules waits for its own due time; ties go in the order scheduled.
    for (;;) {
        auto due = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        // The small slack lets an entry whose due time differs from the clock only by rounding go
        // out in this frame.
        if (due == pending_.end() || due->due > Now() + 1e-9) break;
        // The callback is moved out and its entry erased before it runs, because it may call
        // After, which can reallocate pending_ and invalidate the iterator. An entry it adds with
        // zero delay is found by the next pass of this same loop.
        auto deliver = std::move(due->deliver);
        pending_.erase(due);
        deliver();
    }
    overlay_.KeepOnTop();
    // With a delay of 2 s, an ad that has been up for 0.5 s has 1.5 s left.
    if (shown_) overlay_.SetCountdown(shown_->closeDelay - (Now() - shown_->since));
}

SimulatedAdNetwork::Unit& SimulatedAdNetwork::UnitFor(const std::string& unitId, AdFormat kind) {
    auto it = units_.find(unitId);
    // The first use of an id fixes its format; a different kind, or a declaration made later, does
    // not change it. The reference stays valid as other units are added, since a map does not move
    // its elements.
    if (it != units_.end()) return it->second;
    AdFormat format = kind;
    // A declaration counts only for units reached through the interstitial calls: one declared
    // ExtraInterstitial takes that format's profile but still reports through the Interstitial
    // events.
    if (auto declared = declared_.find(unitId); declared != declared_.end() && kind == AdFormat::Interstitial)
        format = declared->second;
    return units_.emplace(unitId, Unit{format}).first->second;
}

bool SimulatedAdNetwork::Ready(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

// --- start-up ----------------------------------------------------------------------------------

void SimulatedAdNetwork::SetSdkKey(const std::string& key) {
    // The key is a secret of the account: it is checked, never written anywhere.
    keyValid_ = IsWellFormedKey(key);
    if (!keyValid_)
        Log::Warning("ad mediation SDK: the SDK key is not valid (86 letters, digits, \"-\" or \"_\"); "
                     "the SDK will not initialize");
}

void SimulatedAdNetwork::InitializeSdk() {
    log_.Write("init", "init");
    // A refused start raises no event, so a caller waiting for OnSdkInitializedEvent keeps
    // waiting.
    if (!profile_.initializes || !keyValid_) return;
    After(profile_.initAfter, [this] {
        log_.Write("init", "initialized");
        OnSdkInitializedEvent.Invoke();
    });
}

// --- loading -----------------------------------------------------------------------------------

void SimulatedAdNetwork::StartLoad(const std::string& unitId, Unit& unit, std::function<void(bool ok)> done) {
    Record(unit.format, "load");
    const FormatProfile& p = profile_.Of(unit.format);
    // The outcome is drawn when the load starts, not when it is delivered. With loads {false,
    // true}, attempt 0 fails and attempt 1 succeeds.
    const bool ok = p.LoadSucceeds(unit.loadsDone++);
    unit.state = UnitState::Loading;
    After(p.loadSeconds, [this, unitId, ok, done = std::move(done)] {
        Unit& u = units_.at(unitId);
        // The state is settled before done runs, so a handler can show the ad or load again
        // straight away.
        u.state = ok ? UnitState::Ready : UnitState::Idle;
        Record(u.format, ok ? "loaded" : "load-failed");
        done(ok);
    });
}

void SimulatedAdNetwork::Load(const std::string& unitId, AdFormat kind) {
    Unit& unit = UnitFor(unitId, kind);
    // A repeated call gets no event of its own; the load already running reports once for both.
    if (unit.state != UnitState::Idle) {
        Record(unit.format, "load"); // already loading or loaded: the call changes nothing
        return;
    }
    StartLoad(unitId, unit, [this, unitId, kind](bool ok) {
        FullScreenAdEvents& events = EventsOf(kind);
        if (ok) events.OnAdLoadedEvent.Invoke(unitId);
        else events.OnAdLoadFailedEvent.Invoke(unitId, AdError{204, "No fill"});
    });
}

void SimulatedAdNetwork::Load(const std::string& unitId, ScreenOrientation, const AdRequest&, LoadCompletion completion) {
    Unit& unit = UnitFor(unitId, AdFormat::AppOpen);
    // There is no check for a load in progress: overlapping requests each take the next outcome
    // and each get their own completion.
    StartLoad(unitId, unit, [this, unitId, completion = std::move(completion)](bool ok) {
        units_.at(unitId).state = UnitState::Idle; // each load hands out its own ad object
        if (ok) completion(std::make_shared<SimulatedAppOpenAd>(*this, unitId), std::nullopt);
        else completion(nullptr, AdError{3, "No fill."});
    });
}

// --- full-screen ads ---------------------------------------------------------------------------

void SimulatedAdNetwork::Show(const std::string& unitId, AdFormat kind) {
    Unit& unit = UnitFor(unitId, kind);
    Record(unit.format, "show");
    if (unit.state != UnitState::Ready) {
        // The failure is queued, so the caller hears of it from a later delivery and not inside
        // this call.
        RaiseDisplayFailed(unitId, unit.format, nullptr, AdError{-24, "The ad is not ready"});
        return;
    }
    // This comes before Present, so an ad that Present refuses is used up too.
    unit.state = UnitState::Idle; // an ad is shown once; the next one must be loaded
    Present(unitId, unit.format, nullptr);
}

void SimulatedAdNetwork::ShowAppOpen(const std::shared_ptr<SimulatedAppOpenAd>& ad) {
    Record(AdFormat::AppOpen, "show");
    // The flag is set even if Present then refuses the ad, so a second Show always fails.
    if (std::exchange(ad->used, true)) {
        RaiseDisplayFailed(ad->UnitId(), AdFormat::AppOpen, ad, AdError{1, "The ad has already been shown."});
        return;
    }
    Present(ad->UnitId(), AdFormat::AppOpen, ad);
}

bool SimulatedAdNetwork::Present(const std::string& unitId, AdFormat format, const std::shared_ptr<SimulatedAppOpenAd>& appOpen) {
    if (shown_) {
        RaiseDisplayFailed(unitId, format, appOpen, AdError{-23, "Another ad is already showing"});
        return false;
    }
    const FormatProfile& p = profile_.Of(format);
    if (!p.displays) {
        RaiseDisplayFailed(unitId, format, appOpen, AdError{-5, "The ad failed to display"});
        return false;
    }
    // Without a closing time infinity leaves the usual 2 s delay for the button. A closing time of
    // 3 s also gives 2 s, and one of 1 s shortens the delay to 1 s.
    const double closeAfter = p.closeAfter.value_or(std::numeric_limits<double>::infinity());
    const int id = nextShowId_++;
    shown_ = Shown{id, unitId, format, Now(), std::min(kCloseDelaySeconds, closeAfter), false, appOpen};
    overlay_.ShowCard(format, [this] { CloseShownAd(); });
    overlay_.SetCountdown(shown_->closeDelay);
    if (p.reportsDisplayed)
        After(0.0, [this, id] {
            // The ad may be closed, and another shown, before this runs; the id keeps the event
            // from going to the wrong ad.
            if (shown_ && shown_->id == id) RaiseDisplayed(*shown_);
        });
    // This entry is not cancelled if the ad is closed earlier. Close then finds no ad or another
    // id and returns.
    if (p.closeAfter) After(*p.closeAfter, [this, id] { Close(id); });
    return true;
}

void SimulatedAdNetwork::RaiseDisplayed(const Shown& shown) {
    Record(shown.format, "displayed");
    // The local copy keeps the ad alive through all three events, even if a handler closes it and
    // empties shown_.
    if (const auto ad = shown.appOpen) {
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
        ad->OnAdPaid.Invoke(kPaidValue);
        return;
    }
    EventsOf(shown.format).OnAdDisplayedEvent.Invoke(shown.unitId);
}

void SimulatedAdNetwork::RaiseDisplayFailed(const std::string& unitId, AdFormat format,
                                            const std::shared_ptr<SimulatedAppOpenAd>& appOpen, AdError error) {
    // Everything is captured by value, because unitId may refer to a string inside shown_, which
    // can be gone by delivery.
    After(0.0, [this, unitId, format, appOpen, error] {
        Record(format, "display-failed");
        if (appOpen) appOpen->OnAdFullScreenContentFailed.Invoke(error);
        else EventsOf(format).OnAdDisplayFailedEvent.Invoke(unitId, error);
    });
}

// Needs an ad in shown_. Each call raises another event, and the flag tells Close that a reward
// was already given.
void SimulatedAdNetwork::Reward() {
    Record(shown_->format, "reward");
    shown_->rewarded = true;
    Rewarded.OnAdReceivedRewardEvent.Invoke(shown_->unitId, AdReward{"reward", 1});
}

void SimulatedAdNetwork::Close(int showId) {
    if (!shown_ || shown_->id != showId) return;
    // A copy is needed because shown_ is emptied below while the unit id, format and ad are still
    // in use.
    const Shown shown = *shown_;
    const RewardTiming timing = profile_.Of(shown.format).reward;
    // An ad already rewarded through RewardShownAd is not rewarded again by its close.
    const bool rewards = shown.format == AdFormat::Rewarded && !shown.rewarded;
    if (rewards && timing == RewardTiming::BeforeClose) Reward();
    overlay_.HideCard();
    // The close is the last word on this ad, so the screen is free again before it is told.
    if (rewards && timing == RewardTiming::AfterClose) {
        Record(shown.format, "closed");
        Rewarded.OnAdHiddenEvent.Invoke(shown.unitId);
        Reward();
        shown_.reset();
        return;
    }
    shown_.reset();
    Record(shown.format, "closed");
    if (shown.appOpen) shown.appOpen->OnAdFullScreenContentClosed.Invoke();
    else EventsOf(shown.format).OnAdHiddenEvent.Invoke(shown.unitId);
}

bool SimulatedAdNetwork::CloseShownAd() {
    if (!shown_) return false;
    // The close happens at once, whatever is left of the countdown.
    Close(shown_->id);
    return true;
}

bool SimulatedAdNetwork::RewardShownAd() {
    if (!shown_) return false;
    // The result says only that an ad is up: for an interstitial it is true, with no reward event.
    if (shown_->format == AdFormat::Rewarded) Reward();
    return true;
}

bool SimulatedAdNetwork::FailShownAdDisplay() {
    if (!shown_) return false;
    RaiseDisplayFailed(shown_->unitId, shown_->format, shown_->appOpen, AdError{-5, "The ad failed to display"});
    return true;
}

// --- banners -----------------------------------------------------------------------------------

void SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdViewPosition position) {
    CreateStrip(unitId, AdFormat::Banner, position);
}

void SimulatedAdNetwork::CreateMRec(const std::string& unitId, AdViewPosition position) {
    CreateStrip(unitId, AdFormat::MediumBanner, position);
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& unitId, glm::vec4 color) {
    // The colour is only stored here and is read when the strip is next drawn.
    UnitFor(unitId, AdFormat::Banner).background = color;
}

void SimulatedAdNetwork::CreateStrip(const std::string& unitId, AdFormat format, AdViewPosition position) {
    Unit& unit = UnitFor(unitId, format);
    unit.position = position;
    LoadStrip(unitId);
}

void SimulatedAdNetwork::LoadStrip(const std::string& unitId) {
    StartLoad(unitId, units_.at(unitId), [this, unitId](bool ok) {
        Unit& unit = units_.at(unitId);
        if (!ok) {
            // Retries go on until a load succeeds, even for a hidden strip. With loads {false,
            // true} and 0.5 s per load, the first fails at 0.5 s, the next starts at 30.5 s and is
            // ready at 31 s.
            After(kBannerRetrySeconds, [this, unitId] { LoadStrip(unitId); });
            return;
        }
        // Covers a show request that came before the load ended.
        if (unit.wantShown) {
            overlay_.ShowStrip(unit.format, unit.position, unit.background);
            Record(unit.format, "displayed");
        }
    });
}

void SimulatedAdNetwork::ShowStrip(const std::string& unitId, AdFormat format) {
    Unit& unit = UnitFor(unitId, format);
    Record(unit.format, "show");
    unit.wantShown = true;
    // A strip that is not loaded yet is left to LoadStrip, which sees wantShown and draws it.
    if (unit.state != UnitState::Ready || overlay_.StripShown(unit.format)) return;
    overlay_.ShowStrip(unit.format, unit.position, unit.background);
    Record(unit.format, "displayed");
}

void SimulatedAdNetwork::HideStrip(const std::string& unitId, AdFormat format) {
    Unit& unit = UnitFor(unitId, format);
    // Cleared before the early return, so a load still running will not draw the strip. The unit
    // stays Ready, and a later show needs no new load.
    unit.wantShown = false;
    if (!overlay_.StripShown(unit.format)) return;
    overlay_.HideStrip(unit.format);
    Record(unit.format, "closed");
}

// --- the app's lifecycle -----------------------------------------------------------------------

} // namespace engine::ads
