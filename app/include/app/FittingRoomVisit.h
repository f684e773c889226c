#pragma once
#include <string>
#include <vector>

#include "app/TapPictures.h"

// The bot's visit to the fitting room before a match: from the main screen it opens the room,
// puts on the first unlocked outfit never worn yet (the first cell with its "New" mark) and
// leaves by the back button. With nothing new to wear it just looks and leaves.
class FittingRoomVisit {
public:
    enum class Mode { None, First };

    // pictures: the bot's, for the room as it leaves it.
    FittingRoomVisit(Mode mode, TapPictures& pictures) : mode_(mode), pictures_(pictures) {}
    static bool ParseMode(const std::string& text, Mode& mode);

    // This match has had no visit yet: the start button waits for one.
    bool Due() const { return mode_ != Mode::None && stage_ == Stage::Due; }
    // On the main screen, before the start button: opens the room when the visit is due, and
    // says so.
    bool Open();
    // Every frame: true while the visit is under way and owns the frame's taps.
    bool Step(const std::vector<std::string>& shownNames);

private:
    enum class Stage { Due, Opening, Dressing, Leaving, Returning, Visited };

    void Enter(Stage stage);
    bool Waited(double seconds) const;
    void PutOnFirstNew();

    Mode mode_;
    TapPictures& pictures_;
    Stage stage_ = Stage::Due;
    double since_ = 0;
};
