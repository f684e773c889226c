/*
 * Indexes triggers and tells Physics::Step whether a body was already inside, so that only a new
 * overlap becomes an entry.
 */
#include "engine/physics/TriggerVolume.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void TriggerVolume::Awake() { world().Index<TriggerVolume>().Add(*this); }

bool TriggerVolume::Contains(const PhysicsBody& body) const {
    for (const Handle<PhysicsBody>& inside : inside_)
        if (inside == &body) return true;
    return false;
}

} // namespace engine
