/*
 * Enters a waking collider in the world's index, where Physics::Step looks for floors.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"

namespace engine {

void Collider::Awake() { world().Index<Collider>().Add(*this); }

} // namespace engine
