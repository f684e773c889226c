#pragma once
#include "engine/physics/BoxVolume.h"

namespace engine {

// A solid box bodies cannot fall through: a floor. Only its top stops bodies (from above); it
// never pushes sideways. Move it by its transform; bodies standing on it do not ride along.
class Collider : public BoxVolume {
public:
    ENGINE_COMPONENT(Collider)

    void Awake() override;
};

} // namespace engine
