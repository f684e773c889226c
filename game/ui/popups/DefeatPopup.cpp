#include "game/ui/popups/DefeatPopup.h"

#include "game/flow/GameManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/UiLayerCalls.h"

namespace Popup {

void DefeatPopup::Start() {
    SetButtonListener(NameUtils::ButtonTryAgain, [this] {
        UiLayerCalls::HideOwn(*gameObject());
        Manager::GameManager::Instance()->GameFail();
    });
}

void SkipPopup::Start() {
    // It closes itself as the share popup opens, so the two never stack.
    SetButtonListener(NameUtils::ButtonSkip, [this] {
        UiLayerCalls::ShowPopup("TakingPicture");
        UiLayerCalls::HideOwn(*gameObject());
    });
}

} // namespace Popup
