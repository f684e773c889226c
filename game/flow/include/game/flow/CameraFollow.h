#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// On the main camera: the run-in move at the start of a match, and a smoothed follow of the
// player that the scene may switch on.
class CameraFollow : public engine::Component {
public:
    ENGINE_COMPONENT(CameraFollow)

    bool isFollow = false;
    glm::vec3 offset{0.0f};

    void Reflect(engine::FieldVisitor& v) override { v.Field("isFollow", isFollow); }

    void StartRunCameraMove(std::function<void()> action);
    void StartCameraFollow();
    // Covers half the remaining distance each frame (per frame, not per second).
    void Update() override;
};
