#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Animator;
class MeshRenderer;

// Stage lights that flash while an Animator stands in one state: the renderers below this object
// drawn with one of `materials` pulse toward flashColor, and each child of `strobes` pops on and
// off on a beat of its own, like camera flashes in a crowd. Leaving the state puts every colour
// and every strobe back as it was.
class StateFlash : public Component {
public:
    ENGINE_COMPONENT(StateFlash)

    Handle<Animator> animator; // null: the one on this object
    std::string state = "flash";
    std::vector<std::string> materials;
    glm::vec4 flashColor{1.0f};
    Handle<GameObject> strobes;
    float rate = 8.0f; // beats per second

    void Reflect(FieldVisitor& v) override {
        v.Field("animator", animator);
        v.Field("state", state);
        v.Field("materials", materials);
        v.Field("flashColor", flashColor);
        v.Field("strobes", strobes);
        v.Field("rate", rate);
    }

    void Update() override;
    void OnDisable() override;
    bool Flashing() const { return on_; }

private:
    void Begin();
    void End();

    struct Lit {
        Handle<MeshRenderer> renderer;
        glm::vec4 color;
    };
    struct Strobe {
        Handle<GameObject> object;
        bool active;
    };
    std::vector<Lit> lit_;
    std::vector<Strobe> strobe_;
    bool on_ = false;
    double clock_ = 0.0;
};

} // namespace engine
