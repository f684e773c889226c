#pragma once
#include <stdexcept>
#include <string>

#include "engine/assets/Picture.h"

// What the girls and the director show on the HUD and the popups, which sit above the stage:
// the game binds the screens that show it at start.
class StageScreens {
public:
    virtual ~StageScreens() = default;

    // The player reached a board: the HUD offers its choices.
    virtual void OfferChoices() = 0;
    // The picture of the HUD's choice at `index` (0 to 2); empty when the choice has none.
    virtual std::string ChoiceName(int index) = 0;
    // A girl's show is over: the HUD shows her total.
    virtual void ShowPlayerTotal() = 0;
    virtual void ShowRivalTotal() = 0;
    // One girl's three judges' cards, in a popup of their own.
    virtual void ShowScoreCards(int card1, int card2, int card3) = 0;
    // The romance scene's photo, for the share screen that follows.
    virtual void KeepPhoto(engine::Picture photo) = 0;

    static void Bind(StageScreens& screens) { bound_ = &screens; }
    // Throws when the game has bound none (a stage played without the game's components).
    static StageScreens& Bound() {
        if (!bound_) throw std::logic_error("StageScreens: no screens bound");
        return *bound_;
    }

private:
    static inline StageScreens* bound_ = nullptr;
};
