/*
 * Holds an input field's text and invokes onValueChanged only when the text really differs and
 * notify is set.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Fields.h"

namespace engine {

void InputField::Reflect(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("interactable", interactable);
}

void InputField::SetText(const std::string& text, bool notify) {
    if (text_ == text) return;
    text_ = text;
    if (notify) onValueChanged.Invoke(text_);
}

} // namespace engine
