#pragma once
#include <string>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Draws one procedural mesh (box, sphere, capsule, cylinder, cone, plane...) with a material.
// Meshes.h lists the names and their unit shapes; an unknown name is reported once and drawn as
// a box. A colour with alpha below 1 draws see-through, after the opaque meshes.
class MeshRenderer : public Component {
public:
    ENGINE_COMPONENT(MeshRenderer)

    std::string mesh = "box";
    AssetRef<Material> material;
    glm::vec4 color{1.0f}; // tint over the material's colour

    void Reflect(FieldVisitor& v) override {
        v.Field("mesh", mesh);
        v.Field("material", material);
        v.Field("color", color);
    }
};

} // namespace engine
