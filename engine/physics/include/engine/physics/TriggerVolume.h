#pragma once
#include <vector>

#include "engine/physics/BoxVolume.h"

namespace engine {

class PhysicsBody;

// A box that reports bodies entering it. On each fixed step, every active body newly overlapping
// an active trigger is one entry: OnTriggerEnter(other) runs on the enabled components of the
// trigger's object (other: the body's object), then on those of the body's object (other: the
// trigger's object). A body counts as inside until it leaves, so one entry is reported once;
// leaving and coming back is a new entry. While the trigger or the body is inactive nothing is
// reported and the body is no longer inside: activating either with the body in the box is a
// fresh entry.
class TriggerVolume : public BoxVolume {
public:
    ENGINE_COMPONENT(TriggerVolume)

    void Awake() override;
    bool Contains(const PhysicsBody& body) const;

private:
    friend struct Physics;
    std::vector<Handle<PhysicsBody>> inside_;
};

} // namespace engine
