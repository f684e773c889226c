#pragma once
#include <string>

#include "engine/ui/UIPanel.h"

namespace engine {

// A panel made afresh from its prefab at each show (UILayer::ShowPopup); hiding destroys it.
class UIPopup : public UIPanel {
public:
    ENGINE_COMPONENT(UIPopup)

    UIPopup() { awaitingShow_ = true; }

    std::string popupName; // set by UILayer::ShowPopup to the name it was shown by

    void Reflect(FieldVisitor& v) override;

protected:
    void Finish() override;
};

} // namespace engine
