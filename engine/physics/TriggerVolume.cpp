#include "engine/physics/TriggerVolume.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void TriggerVolume::Awake() { Physics::Add(SharedAs<TriggerVolume>()); }

bool TriggerVolume::Contains(const PhysicsBody& body) const {
    for (const auto& weak : inside_)
        if (weak.lock().get() == &body) return true;
    return false;
}

} // namespace engine
