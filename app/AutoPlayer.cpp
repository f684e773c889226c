#include "app/AutoPlayer.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UILayer.h"

namespace {
constexpr double kThinkSeconds = 1.0; // a person looks before tapping
}

AutoPlayer::AutoPlayer(Mode mode, int matches) : mode_(mode), matchesWanted_(matches) {}

bool AutoPlayer::ParseMode(const std::string& text, Mode& mode) {
    if (text == "correct") mode = Mode::Correct;
    else if (text == "wrong") mode = Mode::Wrong;
    else if (text == "random") mode = Mode::Random;
    else if (text == "none") mode = Mode::None;
    else return false;
    return true;
}

bool AutoPlayer::After(const std::string& situation, double seconds) {
    if (situation != situation_) {
        situation_ = situation;
        since_ = engine::Time::time;
    }
    return engine::Time::time - since_ >= seconds;
}

void AutoPlayer::TapNamed(const std::string& name) {
    engine::UILayer* ui = GameProbe::Ui();
    engine::GameObject* control = ui ? ui->FindShownControl(name) : nullptr;
    if (control) GameProbe::TapControl(*control);
    situation_.clear(); // look again before the next tap
}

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

void AutoPlayer::Step() {
    if (done_ || !GameProbe::Ui()) return;
    const auto shownNames = GameProbe::Ui()->ShownNames(); // once a frame: it walks the UI
    auto shown = [&](const char* name) { return std::find(shownNames.begin(), shownNames.end(), name) != shownNames.end(); };
    if (shown("SkipPopup")) {
        // The popups after the photo are not taught yet: a won match ends the bot's run here.
        done_ = true;
        return;
    }
    if (shown("PunishmentSelectView")) {
        if (After("romance", kThinkSeconds)) TapNamed("ButtonProposal");
        return;
    }
    if (shown("DefeatPopup")) {
        if (After("defeat", kThinkSeconds)) TapNamed("ButtonTryAgain");
        return;
    }
    if (shown("MainView") && !shown("GamingView")) {
        if (inMatch_) {
            inMatch_ = false;
            ++matchesEnded_;
            if (matchesWanted_ > 0 && matchesEnded_ >= matchesWanted_) {
                done_ = true;
                return;
            }
        }
        if (After("main", kThinkSeconds)) {
            inMatch_ = true;
            TapNamed("ButtonStart");
        }
        return;
    }
    const bool panelOpen = GameProbe::OpenChoice(0) != nullptr;
    if (panelOpen && !panelWasOpen_) {
        answered_ = false;
        situation_.clear();
    }
    panelWasOpen_ = panelOpen;
    if (!panelOpen || answered_ || !After("board", kThinkSeconds)) return;
    answered_ = true;
    const int pick = ChooseFor(GameProbe::CorrectChoice());
    if (pick < 0) return;
    if (engine::GameObject* choice = GameProbe::OpenChoice(pick)) GameProbe::TapControl(*choice);
}
