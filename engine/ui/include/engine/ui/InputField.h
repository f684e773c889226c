#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An editable line of text; the platform layer feeds typed text through SetText.
class InputField : public Component {
public:
    ENGINE_COMPONENT(InputField)

    bool interactable = true;
    UIEvent<const std::string&> onValueChanged;

    void Reflect(FieldVisitor& v) override;

    const std::string& Text() const { return text_; }
    // Reports a change unless notify is false; setting the same text reports nothing.
    void SetText(const std::string& text, bool notify = true);

private:
    std::string text_;
};

} // namespace engine
