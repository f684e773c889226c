/*
 * Walks through one fitting-room visit as a state machine that Step advances: Due, Opening,
 * Dressing, Leaving, Returning, Visited. Open starts it from Due; from then on Step returns true
 * while the visit holds the frame, so the caller must make no taps of its own, and false in Due
 * and Visited. Enter restarts the clock, so each wait counts from the start of its stage. Visited
 * goes back to Due when GamingView is shown.
 */
#include "app/FittingRoomVisit.h"

#include <algorithm>

#include "app/InputDriver.h"
#include "engine/core/Time.h"
#include "engine/ui/UILayer.h"
#include "game/ui/FittingRoomView.h"
#include "game/ui/UIManager.h"

namespace {

constexpr double kLookSeconds = 0.8; // a person looks before tapping
// A room that does not open or close by then never will: the visit gives up and the bot plays on.
constexpr double kGiveUpSeconds = 5.0;

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void TapShown(const char* name) {
    engine::UILayer* ui = GameProbe::Ui();
    if (engine::GameObject* control = ui ? ui->FindShownControl(name) : nullptr) GameProbe::TapControl(*control);
}

} // namespace

// An unknown word returns false and leaves mode unchanged.
bool FittingRoomVisit::ParseMode(const std::string& text, Mode& mode) {
    if (text == "none") mode = Mode::None;
    else if (text == "first") mode = Mode::First;
    else return false;
    return true;
}

void FittingRoomVisit::Enter(Stage stage) {
    stage_ = stage;
    since_ = engine::Time::time;
}

bool FittingRoomVisit::Waited(double seconds) const { return engine::Time::time - since_ >= seconds; }

bool FittingRoomVisit::Open() {
    if (mode_ == Mode::None || stage_ != Stage::Due) return false;
    TapShown("ButtonFittingRoom");
    Enter(Stage::Opening);
    return true;
}

// Taps the first active cell, in child order, whose "New" mark is on. With no such cell nothing is
// tapped, and the visit still goes on to leave the room.
void FittingRoomVisit::PutOnFirstNew() {
    auto* ui = Manager::UIManager::Instance();
    FittingRoomView* room = ui ? ui->fittingRoomView.Get() : nullptr;
    if (!room || !room->content) return;
    for (const auto& cell : room->content->gameObject()->Children()) {
        engine::GameObject* mark = cell->FindChild("New");
        if (cell->ActiveInHierarchy() && mark && mark->ActiveSelf()) {
            GameProbe::TapControl(*cell);
            return;
        }
    }
}

bool FittingRoomVisit::Step(const std::vector<std::string>& shownNames) {
    const bool inRoom = Has(shownNames, "FittingRoomView");
    switch (stage_) {
    case Stage::Due: return false;
    case Stage::Visited:
        if (Has(shownNames, "GamingView")) stage_ = Stage::Due; // the next match gets its own visit
        return false;
    case Stage::Opening:
        if (inRoom) Enter(Stage::Dressing);
        else if (Waited(kGiveUpSeconds)) Enter(Stage::Visited);
        return true;
    case Stage::Dressing:
        if (Waited(kLookSeconds)) {
            PutOnFirstNew();
            Enter(Stage::Leaving);
        }
        return true;
    case Stage::Leaving:
        if (Waited(kLookSeconds)) {
            TapShown("ButtonBack");
            Enter(Stage::Returning);
        } else {
            pictures_.BeforeTap(since_, kLookSeconds, "FittingRoomView-ButtonBack");
        }
        return true;
    // The give-up wait stands outside the inner brackets, so after 5 seconds the visit ends
    // whatever is shown. Before that, the room must be gone, MainView listed and 0.8 seconds past.
    case Stage::Returning:
        // Home again, a look at the main screen before the match.
        if ((!inRoom && Has(shownNames, "MainView") && Waited(kLookSeconds)) || Waited(kGiveUpSeconds)) Enter(Stage::Visited);
        return true;
    }
    return false;
}
