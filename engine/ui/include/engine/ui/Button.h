#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A tappable control with one click event. Its RectTransform is its tap area; an Image on it or
// below it only adds a picture (and, being a raycast target, keeps taps from what lies beneath).
class Button : public Component {
public:
    ENGINE_COMPONENT(Button)

    bool interactable = true;
    UIEvent<> onClick;

    void Reflect(FieldVisitor& v) override;

    // What a finger does: invokes onClick when the button is interactable, active and enabled, and
    // says whether it did. onClick.Invoke() calls the listeners unconditionally.
    bool Click();
};

} // namespace engine
