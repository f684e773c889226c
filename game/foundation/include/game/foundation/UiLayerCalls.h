#pragma once
#include <string>

namespace engine {
class GameObject;
}

// The few UI-layer calls the game makes, by view and popup name, always animated.
namespace UiLayerCalls {

void ShowView(const std::string& viewName);
void HideView(const std::string& viewName);
// Creates a fresh copy of the named popup and shows it at once; null when no popup has the name.
engine::GameObject* ShowPopup(const std::string& popupName);
// Hides the view or popup that `member` belongs to (its own scene object or an ancestor).
void HideOwn(engine::GameObject& member);

} // namespace UiLayerCalls
