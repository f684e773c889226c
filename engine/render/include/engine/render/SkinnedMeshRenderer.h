#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Draws a character's skinned model (a glTF binary under the content folder) on the bone
// objects below its skeleton child, matched to the model's joints by name: whatever poses those
// objects poses the mesh. The model is read by the renderer that draws it, so a headless run
// never loads one. Expressions are the model's morph targets, each at a weight from 0 to 1;
// neutral is all of them at rest.
class SkinnedMeshRenderer : public Component {
public:
    ENGINE_COMPONENT(SkinnedMeshRenderer)

    std::string model;            // e.g. "models/Player.glb"
    std::string skeleton = "Rig"; // the direct child holding the bones

    void Reflect(FieldVisitor& v) override {
        v.Field("model", model);
        v.Field("skeleton", skeleton);
    }

    // Out-of-range weights are clamped; a name the model lacks is kept and draws nothing.
    void SetExpression(std::string_view name, float weight);
    float Expression(std::string_view name) const;
    const std::vector<std::pair<std::string, float>>& Expressions() const { return expressions_; }

private:
    std::vector<std::pair<std::string, float>> expressions_;
};

} // namespace engine
