#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off control. A tap flips it, like a Button click; onValueChanged reports each change.
class Toggle : public Component {
public:
    ENGINE_COMPONENT(Toggle)

    bool interactable = true;
    UIEvent<bool> onValueChanged;

    void Reflect(FieldVisitor& v) override;

    bool IsOn() const { return isOn_; }
    // notify false changes it silently (to show a stored setting without acting on it).
    void SetIsOn(bool on, bool notify = true);
    // What a finger does: flips it when interactable, active and enabled; says whether it did.
    bool Click();

private:
    bool isOn_ = false;
};

} // namespace engine
