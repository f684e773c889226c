#pragma once
#include "game/ui/BaseUIView.h"

namespace Popup {

// Ends a lost match: its one button goes back to the main screen.
class DefeatPopup : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(DefeatPopup)
    void Start() override;
};

} // namespace Popup
