#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Marks an object that casts a soft round shadow: a dark disc on the highest surface below its
// position (the top of any drawn mesh under it that is not part of the object itself). The disc
// fades and widens as the object rises above that surface.
class BlobShadow : public Component {
public:
    ENGINE_COMPONENT(BlobShadow)

    float radius = 0.4f;   // world units, on the ground
    float opacity = 0.45f; // at rest on the ground

    void Reflect(FieldVisitor& v) override {
        v.Field("radius", radius);
        v.Field("opacity", opacity);
    }
};

} // namespace engine
