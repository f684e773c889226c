#pragma once
#include <string>

#include "app/FittingRoomVisit.h"
#include "app/InputDriver.h"

// A bot that plays like a person through the input layer: starts a match from the main screen,
// answers each board about a second after its panel opens, and taps through the defeat popup.
class AutoPlayer : public InputDriver {
public:
    enum class Mode { Correct, Wrong, Random, None };

    // matches: ends once that many matches are back on the main screen (0: never).
    AutoPlayer(Mode mode, int matches, FittingRoomVisit::Mode fitting = FittingRoomVisit::Mode::None);

    void Step() override;
    bool Done() const override { return done_; }
    const std::string& Failure() const override { return failure_; }

    int MatchesEnded() const { return matchesEnded_; }
    static bool ParseMode(const std::string& text, Mode& mode);

private:
    // True once the same situation has lasted `seconds` of game time.
    bool After(const std::string& situation, double seconds);
    void TapNamed(const std::string& name);
    int ChooseFor(int correct) const;

    Mode mode_;
    FittingRoomVisit fitting_;
    int matchesWanted_;
    int matchesEnded_ = 0;
    bool inMatch_ = false;
    bool panelWasOpen_ = false;
    bool answered_ = false;
    std::string situation_;
    double since_ = 0;
    bool done_ = false;
    std::string failure_;
};
