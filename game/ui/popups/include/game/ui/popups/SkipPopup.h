#pragma once
#include "game/ui/BaseUIView.h"

namespace Popup {

// Stands between the photo pose and the share popup.
class SkipPopup : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(SkipPopup)

    // The popup name the share popup is shown by.
    static constexpr const char* kSharePopupName = "TakingPicture";

    void Start() override;
};

} // namespace Popup
