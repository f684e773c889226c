#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// A garment file worn by the SkinnedMeshRenderer of the nearest object above it: drawn on that
// body's bones while this object is active, and the body's triangles it covers are left out.
// Wearing or taking off a piece is showing or hiding its object.
class SkinnedGarment : public Component {
public:
    ENGINE_COMPONENT(SkinnedGarment)

    std::string model; // e.g. "models/clothes/blazer_top_charcoal.glb"

    void Reflect(FieldVisitor& v) override { v.Field("model", model); }
};

} // namespace engine
