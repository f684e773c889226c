#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class UILayer;
} // namespace engine

// What a window gives the drivers; unset where nothing is drawn (headless).
struct DriverHooks {
    // The script's `screenshot FILE`: saves the next frame as a PNG; an error text, or "".
    std::function<std::string(const std::string& file)> screenshot;
    // The bot's picture of the frame it looks at before a tap, numbered among the new screens'
    // (label: the screen and what it is about to tap, "VictoryPopup-ButtonClaim").
    std::function<void(const std::string& label)> tapPicture;
};

// Drives a run without a person: every frame, before the game updates, it may tap controls
// through the same hit test a finger uses.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void Step() = 0;
    // Called in place of Step while the app is in the background: real time passes, game time
    // does not. A driver that only plays the game has nothing to do then.
    virtual void StepPaused(double /*realSeconds*/) {}
    // Finished what it had to do; the run may end.
    virtual bool Done() const = 0;
    // Set when it failed: the run ends with exit code 4 and this message.
    virtual const std::string& Failure() const = 0;
};

// What the drivers need to see of the game, and the tap itself.
namespace GameProbe {

engine::UILayer* Ui();
bool IsShown(const std::string& viewOrPopup);
// Why a tap on this shown control would do nothing (it is not interactable, or no listener is
// bound to it), or empty when it would act.
std::string IdleReason(const engine::GameObject& control);
// Taps the centre of the control through the hit test; false when nothing took the tap.
bool TapControl(engine::GameObject& control);
// The HUD's choice button at that sibling index while the choice panel is open, else null.
engine::GameObject* OpenChoice(int index);
int ChoiceCount();
// Index of the choice showing the current board's correct piece, or -1.
int CorrectChoice();
// The game's part of the state dump: both girls, the board index, the shown views.
nlohmann::ordered_json MatchState();

} // namespace GameProbe
