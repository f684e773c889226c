/*
 * Forwards view and popup calls to the current UI layer, and lets an object close the panel it
 * sits in.
 */
#include "game/foundation/UiLayerCalls.h"

#include "engine/ui/UILayer.h"
#include "engine/ui/UIPanel.h"

namespace UiLayerCalls {

void ShowView(const std::string& viewName) { engine::UILayer::Current()->ShowView(viewName); }

void HideView(const std::string& viewName) { engine::UILayer::Current()->HideView(viewName); }

engine::GameObject* ShowPopup(const std::string& popupName) { return engine::UILayer::Current()->ShowPopup(popupName); }

void HideOwn(engine::GameObject& member) {
    // Starts at the member itself and hides only the nearest panel; without one, nothing happens.
    for (engine::GameObject* o = &member; o; o = o->Parent())
        if (auto* panel = o->GetComponent<engine::UIPanel>()) {
            panel->Hide();
            return;
        }
}

} // namespace UiLayerCalls
