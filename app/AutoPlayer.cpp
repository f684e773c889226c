/*
 * Plays the game by reading which views and popups are shown and tapping their controls. Step
 * picks one handler per frame, and the handlers share one timer: After restarts it when the
 * situation's name changes, and TapAfterLook taps only once the wait is over. Taps made here count
 * as progress, as do changes in the shown names or the board; after kStuckSeconds without any,
 * WatchForStuck sets failure_ and Step does nothing more. A match begins with the start tap and is
 * counted when the main screen is next handled.
 */
#include "app/AutoPlayer.h"

#include <algorithm>

#include "app/AdProbe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayer.h"
#include "game/flow/GameManager.h"
#include "game/monetization/AdManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/popups/SkipPopup.h"

namespace {

constexpr double kThinkSeconds = 1.0; // a person looks before tapping

// Matches whole words exactly, case included. On no match out is left as it was, so a caller's
// default survives a false return.
template <class T>
bool ParseWord(const std::string& text, std::initializer_list<std::pair<const char*, T>> words, T& out) {
    for (const auto& [word, value] : words)
        if (text == word) {
            out = value;
            return true;
        }
    return false;
}

} // namespace

AutoPlayer::AutoPlayer(Mode mode, int matches, Choices choices, TapPictures::Save tapPicture)
    : mode_(mode), matchesWanted_(matches), choices_(choices), pictures_(tapPicture), fitting_(choices.fitting, pictures_) {}

bool AutoPlayer::ParseMode(const std::string& text, Mode& mode) {
    return ParseWord(text, {{"correct", Mode::Correct}, {"wrong", Mode::Wrong}, {"random", Mode::Random}, {"none", Mode::None}}, mode);
}

bool AutoPlayer::ParseRomance(const std::string& text, Romance& romance) {
    return ParseWord(text, {{"proposal", Romance::Proposal}, {"hug", Romance::Hug}, {"kiss", Romance::Kiss}, {"wait", Romance::Wait}},
                     romance);
}

bool AutoPlayer::ParseClaim(const std::string& text, Claim& claim) {
    return ParseWord(text, {{"single", Claim::Single}, {"multiple", Claim::Multiple}}, claim);
}

bool AutoPlayer::ParseUnlock(const std::string& text, Unlock& unlock) {
    return ParseWord(text, {{"pay", Unlock::Pay}, {"free", Unlock::Free}, {"lose", Unlock::Lose}}, unlock);
}

// Restarts the wait whenever the situation differs from the last call's, so a new screen gets a
// full look of its own. For a wait of 1.0 on a situation first seen at time 12.0, it returns false
// until 13.0.
bool AutoPlayer::After(const std::string& situation, double seconds) {
    if (situation != situation_) {
        situation_ = situation;
        since_ = engine::Time::time;
    }
    return engine::Time::time - since_ >= seconds;
}

bool AutoPlayer::TapNamed(const std::string& name) {
    engine::UILayer* ui = GameProbe::Ui();
    engine::GameObject* control = ui ? ui->FindShownControl(name) : nullptr;
    situation_.clear(); // look again before the next tap
    if (!control || !GameProbe::TapControl(*control)) return false;
    ++taps_;
    return true;
}

bool AutoPlayer::TapAfterLook(const std::string& situation, const std::string& name) {
    if (After(situation, kThinkSeconds)) return TapNamed(name);
    if (GameProbe::Ui()->FindShownControl(name)) pictures_.BeforeTap(since_, kThinkSeconds, screen_ + "-" + name);
    return false;
}

// A negative result means no tap: Mode::None gives it on purpose, and Mode::Correct passes on the
// -1 of a board with no known answer. Mode::Wrong needs only some index other than the correct
// one: correct 0 gives 1, correct 2 gives 0.
int AutoPlayer::ChooseFor(int correct) const {
    const int count = GameProbe::ChoiceCount();
    switch (mode_) {
    case Mode::Correct: return correct;
    case Mode::Wrong: return correct == 0 ? 1 : 0;
    case Mode::Random: return engine::Random::RangeInclusive(0, count - 1);
    case Mode::None: return -1;
    }
    return -1;
}

void AutoPlayer::WatchForStuck(const Names& shown) {
    const auto* game = Manager::GameManager::Instance();
    const int board = game ? game->indexTrigger : -1;
    const bool open = GameProbe::OpenChoice(0) != nullptr;
    // Any difference restarts the clock. The open flag counts too, because a board can go from
    // waiting to answerable with no tap made and the same names shown.
    if (progress_.taps != taps_ || progress_.shown != shown || progress_.board != board || progress_.open != open) {
        progress_ = {taps_, shown, board, open};
        progressSince_ = engine::Time::time;
        return;
    }
    if (engine::Time::time - progressSince_ < kStuckSeconds) return;
    failure_ = "autoplay: no way on from " + (screen_.empty() ? std::string("the stage (no screen shown)") : "\"" + screen_ + "\"") +
               " for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s of game time";
}

void AutoPlayer::OnNewUnlock() {
    Unlock unlock = choices_.unlock;
    if (unlock == Unlock::Pay) {
        engine::GameObject* pay = GameProbe::Ui()->FindShownControl(NameUtils::ButtonPayDiamond);
        auto* button = pay ? pay->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable) unlock = Unlock::Lose; // under the price
    }
    // The ad is tried once per screen: triedRewarded_ turns true when the tap lands, so if the
    // popup is still up afterwards the bot falls back to the lose button instead of asking for the
    // ad again and again.
    if (unlock == Unlock::Free && (triedRewarded_ || !Monetize::AdManager::IsRvReady())) unlock = Unlock::Lose;
    switch (unlock) {
    case Unlock::Pay: TapAfterLook("unlock", NameUtils::ButtonPayDiamond); break;
    case Unlock::Free: triedRewarded_ = TapAfterLook("unlock", NameUtils::ButtonFree); break;
    case Unlock::Lose: TapAfterLook("unlock", NameUtils::ButtonLoseit); break;
    }
}

void AutoPlayer::OnVictory() {
    // The claim buttons come up after the unlock bar has filled; until then there is nothing to tap.
    const bool rewarded = choices_.claim == Claim::Multiple && !triedRewarded_ && Monetize::AdManager::IsRvReady();
    if (rewarded) triedRewarded_ = TapAfterLook("victory", NameUtils::ButtonMultipleClaim);
    else TapAfterLook("victory", NameUtils::ButtonClaim);
}

void AutoPlayer::OnRomance() {
    switch (choices_.romance) {
    case Romance::Proposal: TapAfterLook("romance", NameUtils::ButtonProposal); break;
    case Romance::Hug:
    case Romance::Kiss:
        // Without a rewarded ad the countdown makes the proposal.
        if (!triedRewarded_ && Monetize::AdManager::IsRvReady())
            triedRewarded_ = TapAfterLook("romance", choices_.romance == Romance::Hug ? NameUtils::ButtonHug : NameUtils::ButtonKiss);
        break;
    case Romance::Wait: break;
    }
}

void AutoPlayer::OnMainScreen() {
    // inMatch_ tells a return from a match apart from the first arrival on the main screen. With
    // matchesWanted_ at 2, the second return makes matchesEnded_ 2, sets done_ and starts no third
    // match; at 0 the bot plays on.
    if (inMatch_) {
        inMatch_ = false;
        ++matchesEnded_;
        if (matchesWanted_ > 0 && matchesEnded_ >= matchesWanted_) {
            done_ = true;
            return;
        }
    }
    // Steps taken before each match, on the main screen, go here.
    if (fitting_.Due()) {
        if (After("main", kThinkSeconds)) fitting_.Open();
        return;
    }
    if (TapAfterLook("main", NameUtils::ButtonStart)) inMatch_ = true;
}

void AutoPlayer::OnBoards() {
    const bool panelOpen = GameProbe::OpenChoice(0) != nullptr;
    // Acts on the frame the panel opens: each opening permits one answer and starts a fresh wait,
    // even if the last situation was also "board".
    if (panelOpen && !panelWasOpen_) {
        answered_ = false;
        situation_.clear();
    }
    panelWasOpen_ = panelOpen;
    if (!panelOpen || answered_) return;
    if (!After("board", kThinkSeconds)) {
        pictures_.BeforeTap(since_, kThinkSeconds, screen_ + "-Choice");
        return;
    }
    // Set before the choice is made, so a board left unanswered on purpose, or a tap that misses,
    // is not tried again until the panel reopens.
    answered_ = true;
    const int pick = ChooseFor(GameProbe::CorrectChoice());
    if (pick < 0) return;
    if (engine::GameObject* choice = GameProbe::OpenChoice(pick); choice && GameProbe::TapControl(*choice)) ++taps_;
}

void AutoPlayer::Step() {
    if (done_ || !failure_.empty() || !GameProbe::Ui() || AdProbe::CloseAdWhenAllowed()) return;
    const Names shown = GameProbe::Ui()->ShownNames(); // once a frame: it walks the UI
    auto isShown = [&](const char* name) { return std::find(shown.begin(), shown.end(), name) != shown.end(); };
    const std::string top = shown.empty() ? std::string() : shown.back();
    if (top != screen_) {
        screen_ = top;
        triedRewarded_ = false;
    }
    WatchForStuck(shown);
    if (!failure_.empty()) return;
    if (fitting_.Step(shown)) return;
    // Several names can be shown at once, so popups are tested before the views and the first
    // match takes the frame. Anything not listed goes to OnBoards, which taps nothing unless a
    // panel is open.
    if (isShown(NameUtils::NewUnlockPopup)) OnNewUnlock();
    else if (isShown("VictoryPopup")) OnVictory();
    else if (isShown(Popup::SkipPopup::kSharePopupName)) TapAfterLook("share", NameUtils::ButtonNext);
    else if (isShown("SkipPopup")) TapAfterLook("skip", NameUtils::ButtonSkip);
    else if (isShown("DefeatPopup")) TapAfterLook("defeat", NameUtils::ButtonTryAgain);
    else if (isShown(NameUtils::PunishmentSelectView)) OnRomance();
    else if (isShown(NameUtils::MainView) && !isShown(NameUtils::GamingView)) OnMainScreen();
    else OnBoards();
}
