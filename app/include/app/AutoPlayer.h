#pragma once
#include <string>
#include <vector>

#include "app/FittingRoomVisit.h"
#include "app/InputDriver.h"
#include "app/TapPictures.h"

// A bot that plays like a person through the input layer: starts a match from the main screen,
// answers each board about a second after its panel opens, and taps its way through either
// ending back to the main screen. Where a choice needs a rewarded ad and none is ready, it takes
// the way a player without ads would.
class AutoPlayer : public InputDriver {
public:
    enum class Mode { Correct, Wrong, Random, None };
    enum class Romance { Proposal, Hug, Kiss, Wait };
    enum class Claim { Single, Multiple };
    enum class Unlock { Pay, Free, Lose };

    struct Choices {
        Romance romance = Romance::Proposal;
        Claim claim = Claim::Single;
        Unlock unlock = Unlock::Pay;
        FittingRoomVisit::Mode fitting = FittingRoomVisit::Mode::None;
    };

    // Game seconds without any change on the screens or a tap of its own before the bot gives up.
    static constexpr double kStuckSeconds = 30.0;

    // matches: ends once that many matches are back on the main screen (0: never); tapPicture,
    // where set, gets the frame before each tap.
    AutoPlayer(Mode mode, int matches, Choices choices, TapPictures::Save tapPicture = {});

    void Step() override;
    bool Done() const override { return done_; }
    const std::string& Failure() const override { return failure_; }

    int MatchesEnded() const { return matchesEnded_; }
    static bool ParseMode(const std::string& text, Mode& mode);
    static bool ParseRomance(const std::string& text, Romance& romance);
    static bool ParseClaim(const std::string& text, Claim& claim);
    static bool ParseUnlock(const std::string& text, Unlock& unlock);

private:
    using Names = std::vector<std::string>;

    // True once the same situation has lasted `seconds` of game time.
    bool After(const std::string& situation, double seconds);
    // Taps the shown control of that name; false when none is shown or it took no tap.
    bool TapNamed(const std::string& name);
    // Taps `name` once the situation has lasted a person's look; true when it tapped.
    bool TapAfterLook(const std::string& situation, const std::string& name);
    int ChooseFor(int correct) const;

    // One handler per screen that waits for the player.
    void OnNewUnlock();
    void OnVictory();
    void OnRomance();
    void OnMainScreen();
    void OnBoards();
    // Ends the run with a failure when nothing has moved on for kStuckSeconds.
    void WatchForStuck(const Names& shown);

    Mode mode_;
    int matchesWanted_;
    Choices choices_;
    TapPictures pictures_;
    FittingRoomVisit fitting_;
    int matchesEnded_ = 0;
    bool inMatch_ = false;
    bool panelWasOpen_ = false;
    bool answered_ = false;
    bool triedRewarded_ = false; // on the current screen: a rewarded ad was asked for
    std::string screen_;         // the topmost screen, for the rewarded try and the stuck check
    std::string situation_;
    double since_ = 0;
    // What the stuck check compares from frame to frame: the taps, the screens, the board and
    // whether the choices are open (no board without a game manager).
    struct Progress {
        int taps = -1;
        Names shown;
        int board = -1;
        bool open = false;
    };
    Progress progress_;
    double progressSince_ = 0;
    int taps_ = 0;
    bool done_ = false;
    std::string failure_;
};
