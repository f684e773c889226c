/*
 * Lets the player choose a romance scene against a countdown. The buttons, the ad callbacks and
 * the end of CountDown all go through Choose, whose chosen_ flag lets just the first of them play
 * a scene. OnEnable resets that state for each show, and show_ lets ad callbacks recognise a show
 * that is already over.
 */
#include "game/ui/PunishmentSelectView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/flow/GameData.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/DirectorManager.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"

using Tracking::TrackingProxy;

namespace View {

void PunishmentSelectView::OnEnable() {
    totalTime = kChoiceSeconds;
    chosen_ = false;
    adOnScreen_ = false;
    // Makes callbacks of an earlier show stale: an ad asked for in show 1 that answers in show 2
    // compares 1 with 2 and does nothing.
    ++show_;
    if (countDownPrg) countDownPrg->SetValue(totalTime);
    ShowSeconds();
    StartRoutine("CountDown", CountDown());
}

void PunishmentSelectView::Start() {
    SetButtonListener(NameUtils::ButtonProposal, [this] { ChooseProposal(); });
    SetButtonListener(NameUtils::ButtonHug, [this] { RequestRewarded("hug", NameUtils::Hug); });
    SetButtonListener(NameUtils::ButtonKiss, [this] { RequestRewarded("kiss", NameUtils::Kiss); });
}

void PunishmentSelectView::PlayTimeline(const std::string& timelineName) {
    Manager::DirectorManager::Instance()->PlayTimeLine(timelineName);
}

void PunishmentSelectView::ChooseProposal() {
    if (Choose(NameUtils::Proposal, true)) Close();
}

void PunishmentSelectView::RequestRewarded(const std::string& name, const std::string& timelineName) {
    using Monetize::AdManager;
    const std::string value = TrackingProxy::LevelValue(GameData::Level(), ",type:BOOST,name:" + name);
    TrackingProxy::Track("Rv Button", value);
    const bool ready = AdManager::IsRvReady();
    if (ready) TrackingProxy::Track("Show Ad Rv", value);
    // Comes after the tracking calls, so a tap made once a scene is chosen is still counted but
    // asks for no ad.
    if (chosen_) return;
    // The countdown waits while the ad plays: the player's time goes to the ad, not to the choice.
    adOnScreen_ = ready;
    const int show = show_;
    // A handle and not a bare this, because the view may be destroyed before the ad answers;
    // thisShow tests it before reading show_.
    const engine::Handle<PunishmentSelectView> self(this);
    const auto thisShow = [self, show] { return self && self->show_ == show; };
    AdManager::ShowRv(
        [self, thisShow, timelineName] {
            if (!thisShow()) return;
            self->adOnScreen_ = false;
            if (self->Choose(timelineName, false)) self->Close();
        },
        [self, thisShow] {
            // Here nothing is chosen; the countdown simply runs on from where it stood.
            if (thisShow()) self->adOnScreen_ = false;
        },
        [self, thisShow] {
            if (!thisShow()) return;
            self->adOnScreen_ = false;
            // If the reward has already played its scene, chosen_ is set and this does nothing.
            self->ChooseProposal();
        });
}

bool PunishmentSelectView::Choose(const std::string& timelineName, bool withRose) {
    if (chosen_) return false;
    chosen_ = true;
    // The rose belongs to the proposal: both proposal paths pass true, the hug and the kiss pass
    // false.
    if (withRose) Manager::ResManager::Instance()->ActiveRose(true);
    PlayTimeline(timelineName);
    return true;
}

void PunishmentSelectView::Close() {
    StopRoutine("CountDown");
    UiLayerCalls::HideOwn(*gameObject());
}

void PunishmentSelectView::ShowSeconds() {
    // Rounds up, so 4.2 shows 5 and 0.1 still shows 1; 0 appears when the time is really up, and a
    // negative rest is raised to 0 first.
    SetTmpTxt(kCountDownTxt, std::to_string(static_cast<int>(std::ceil(std::max(totalTime, 0.0f)))));
}

engine::Routine PunishmentSelectView::CountDown() {
    while (totalTime > 0.0f) {
        // While an ad is up the loop keeps running each frame but takes no time off.
        if (!adOnScreen_) totalTime -= engine::Time::deltaTime;
        countDownPrg->SetValue(totalTime);
        ShowSeconds();
        co_await engine::WaitFrame{};
    }
    // The routine ends here, so it hides the screen without stopping itself.
    if (Choose(NameUtils::Proposal, true)) UiLayerCalls::HideOwn(*gameObject());
}

} // namespace View
