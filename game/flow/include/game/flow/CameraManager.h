#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Singleton.h"

namespace Manager {

// Owns the one game camera: its start pose on the player, the close-up at every pick with its
// return, and the end-of-runway pose. All moves are tweens of the local pose on game time.
class CameraManager : public Misc::Singleton<CameraManager> {
public:
    ENGINE_COMPONENT(CameraManager)

    engine::Handle<engine::Camera> mainCamera;

    void Reflect(engine::FieldVisitor& v) override { v.Field("mainCamera", mainCamera); }

    void ResetMainCamera();
    // Stops the swing before it (and its pending return), swings to the close-up in 1 s and back
    // 0.5 s after. Nothing else moving in the game is touched.
    void SetCameraPos(glm::vec3 pos, glm::vec3 rot);
    void SetCameraEndPos(std::function<void()> act);
    void CameraBackOriginalPos();
    void CameraBackOriginalPRot();
    // A cut to a fixed spot of the stage (the fitting room's view of the boyfriend), and back to
    // exactly the parent and pose the camera had before it.
    void CutToSpot(const engine::GameObject& spot);
    void CutBack();

private:
    engine::GameObject* CameraObject() const { return mainCamera->gameObject(); }
    void KillSwing();

    std::vector<engine::TweenPtr> swing_; // the close-up and its return
    struct Pose {
        engine::Handle<engine::GameObject> parent;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1, 0, 0, 0};
    };
    std::optional<Pose> beforeCut_;
};

} // namespace Manager
