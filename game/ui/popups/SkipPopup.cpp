#include "game/ui/popups/SkipPopup.h"

#include "game/foundation/UiLayerCalls.h"
#include "game/ui/NameUtils.h"

namespace Popup {

void SkipPopup::Start() {
    // It closes itself as the share popup opens, so the two never stack.
    SetButtonListener(NameUtils::ButtonSkip, [this] {
        UiLayerCalls::ShowPopup(kSharePopupName);
        UiLayerCalls::HideOwn(*gameObject());
    });
}

} // namespace Popup
