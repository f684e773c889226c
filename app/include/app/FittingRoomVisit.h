#pragma once
#include <string>
#include <vector>

// The bot's visit to the fitting room before a match: from the main screen it opens the room,
// puts on the first unlocked outfit never worn yet (the first cell with its "New" mark) and
// leaves by the back button. With nothing new to wear it just looks and leaves.
class FittingRoomVisit {
public:
    enum class Mode { None, First };

    explicit FittingRoomVisit(Mode mode) : mode_(mode) {}
    static bool ParseMode(const std::string& text, Mode& mode);

    // On the main screen, before the start button: opens the room when this match has had no
    // visit yet, and says so (the match then waits for the visit).
    bool Open();
    // Every frame: true while the visit is under way and owns the frame's taps.
    bool Step(const std::vector<std::string>& shownNames);

private:
    enum class Stage { Due, Opening, Dressing, Leaving, Returning, Visited };

    void Enter(Stage stage);
    bool Waited(double seconds) const;
    void PutOnFirstNew();

    Mode mode_;
    Stage stage_ = Stage::Due;
    double since_ = 0;
};
