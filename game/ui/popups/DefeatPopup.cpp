/*
 * Wires the try-again button to hide this popup first and then tell GameManager the match failed.
 */
#include "game/ui/popups/DefeatPopup.h"

#include "game/flow/GameManager.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/ui/NameUtils.h"

namespace Popup {

void DefeatPopup::Start() {
    SetButtonListener(NameUtils::ButtonTryAgain, [this] {
        UiLayerCalls::HideOwn(*gameObject());
        Manager::GameManager::Instance()->GameFail();
    });
}

} // namespace Popup
