/*
 * Lets a click through to onClick only while the button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/Fields.h"

namespace engine {

void Button::Reflect(FieldVisitor& v) { v.Field("interactable", interactable); }

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

} // namespace engine
