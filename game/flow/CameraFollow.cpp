/*
 * Glides the camera to its run-in pose in one second and, once StartCameraFollow has measured the
 * offset, trails the player by it.
 */
#include "game/flow/CameraFollow.h"

#include "engine/tween/Tween.h"
#include "game/flow/MatchStage.h"
#include "game/foundation/DeZarPosUtils.h"

using Utils::DeZarPosUtils;

void CameraFollow::StartRunCameraMove(std::function<void()> action) {
    // Following must stop first, or Update would pull against the tween.
    isFollow = false;
    engine::Tweens::MoveLocal(*this, gameObject(), DeZarPosUtils::StartRunCameraLocalPos, 1.0f);
    engine::Tweens::RotateLocal(*this, gameObject(), DeZarPosUtils::StartRunLocalCameraRot, 1.0f)->OnComplete([action] {
        if (action) action();
    });
}

void CameraFollow::StartCameraFollow() {
    offset = transform().Position() - MatchStage::Bound().PlayerObject()->transform.Position();
    isFollow = true;
}

void CameraFollow::Update() {
    if (!isFollow) return;
    const glm::vec3 current = transform().Position();
    const glm::vec3 target = MatchStage::Bound().PlayerObject()->transform.Position() + offset;
    // Closes half of the remaining gap on each call: 8 becomes 4, then 2.
    transform().SetPosition(current + (target - current) * 0.5f);
}
