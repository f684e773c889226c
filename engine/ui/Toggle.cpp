/*
 * Keeps an on/off state; SetIsOn calls the listeners only when the value really changes and notify
 * is set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"

namespace engine {

void Toggle::Reflect(FieldVisitor& v) {
    v.Field("isOn", isOn_);
    v.Field("interactable", interactable);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the listeners run, so they read the new state.
    isOn_ = on;
    if (notify) onValueChanged.Invoke(on);
}

bool Toggle::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    SetIsOn(!isOn_);
    return true;
}

} // namespace engine
