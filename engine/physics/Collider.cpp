#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

namespace engine {

void Collider::Awake() { Physics::Add(SharedAs<Collider>()); }

} // namespace engine
