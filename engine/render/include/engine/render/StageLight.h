#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// A lamp for the characters, at its object's position: it lights the skinned characters within
// range, a soft step of its colour on the side that faces it, over the theme's own light. A
// shot's key and fill are two of them, shown while the shot lasts. Each character takes the two
// strongest that reach it; the stage's meshes keep the theme's light alone.
class StageLight : public Component {
public:
    ENGINE_COMPONENT(StageLight)

    glm::vec3 color{1.0f};  // as seen on screen (sRGB)
    float intensity = 0.5f; // of a white key at 1
    float range = 5.0f;     // world units; it fades out over the last part

    void Reflect(FieldVisitor& v) override {
        v.Field("color", color);
        v.Field("intensity", intensity, 0.0f, 4.0f);
        v.Field("range", range, 0.01f, 1000.0f);
    }
};

} // namespace engine
