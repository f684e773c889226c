/*
 * Shows three scores, adds them to the running total that VictoryPopup later displays, and hides
 * itself after a fixed time.
 */
#include "game/ui/popups/ScoreCardPopup.h"

#include "game/flow/LevelManager.h"
#include "game/foundation/UiLayerCalls.h"

namespace Popup {

void ScoreCardPopup::Start() {
    Invoke("HidePopup", kShownSeconds, [this] { HidePopup(); });
}

void ScoreCardPopup::SetScoreTxt(int score1, int score2, int score3) {
    // Adds on every call, so showing the same cards twice counts them twice.
    Manager::LevelManager::Instance()->scoreCardTotalScore += score1 + score2 + score3;
    scoreTxt1->text = std::to_string(score1);
    scoreTxt2->text = std::to_string(score2);
    scoreTxt3->text = std::to_string(score3);
}

void ScoreCardPopup::HidePopup() { UiLayerCalls::HideOwn(*gameObject()); }

} // namespace Popup
