/*
 * Places and moves the main camera: back onto the player, out to a pose and back, to the end pose,
 * or in a cut to a spot that can be undone. The tweens of a swing are kept in swing_ and its two
 * return moves wait under fixed names, so KillSwing can stop it at any stage. A cut leaves the
 * earlier pose in beforeCut_ until CutBack puts it back.
 */
#include "game/flow/CameraManager.h"

#include "engine/tween/Tween.h"
#include "game/flow/MatchStage.h"
#include "game/foundation/DeZarPosUtils.h"

using Utils::DeZarPosUtils;

namespace Manager {

void CameraManager::ResetMainCamera() {
    engine::GameObject* camera = CameraObject();
    // The parent is set first because the position and angles below are relative to it.
    camera->SetParent(MatchStage::Bound().PlayerObject(), false);
    camera->transform.localPosition = DeZarPosUtils::OriginalCameraPos;
    camera->transform.SetLocalEulerAngles(DeZarPosUtils::OriginalCameraRot);
}

// The delayed calls go too: one still waiting its half second would otherwise start a return move
// after the kill.
void CameraManager::KillSwing() {
    for (auto& tween : swing_) tween->Kill();
    swing_.clear();
    CancelInvoke("CameraBackOriginalPos");
    CancelInvoke("CameraBackOriginalPRot");
}

void CameraManager::SetCameraPos(glm::vec3 pos, glm::vec3 rot) {
    KillSwing();
    engine::GameObject* camera = CameraObject();
    swing_.push_back(engine::Tweens::MoveLocal(*this, camera, pos, 1.0f));
    // One second out, half a second of rest and one second back. Position and rotation run this as
    // two separate chains.
    swing_.back()->OnComplete([this] { Invoke("CameraBackOriginalPos", 0.5f, [this] { CameraBackOriginalPos(); }); });
    swing_.push_back(engine::Tweens::RotateLocal(*this, camera, rot, 1.0f));
    swing_.back()->OnComplete([this] { Invoke("CameraBackOriginalPRot", 0.5f, [this] { CameraBackOriginalPRot(); }); });
}

void CameraManager::CameraBackOriginalPos() {
    swing_.push_back(engine::Tweens::MoveLocal(*this, CameraObject(), DeZarPosUtils::StartRunCameraLocalPos, 1.0f));
}

void CameraManager::CameraBackOriginalPRot() {
    swing_.push_back(engine::Tweens::RotateLocal(*this, CameraObject(), DeZarPosUtils::StartRunLocalCameraRot, 1.0f));
}

void CameraManager::SetCameraEndPos(std::function<void()> act) {
    engine::GameObject* camera = CameraObject();
    engine::Tweens::MoveLocal(*this, camera, DeZarPosUtils::CameraEndLocalPos, 1.5f)->OnComplete([act] {
        if (act) act();
    });
    engine::Tweens::RotateLocal(*this, camera, DeZarPosUtils::CameraEndLocalRot, 1.5f);
}

void CameraManager::CutToSpot(const engine::GameObject& spot) {
    engine::GameObject* camera = CameraObject();
    // Only the first of several cuts in a row records the pose, so CutBack returns to where the
    // camera was before all of them.
    if (!beforeCut_) beforeCut_ = Pose{camera->Parent(), camera->transform.localPosition, camera->transform.localRotation};
    camera->transform.SetPosition(spot.transform.Position());
    camera->transform.SetRotation(spot.transform.Rotation());
}

void CameraManager::CutBack() {
    if (!beforeCut_) return;
    engine::GameObject* camera = CameraObject();
    camera->SetParent(beforeCut_->parent.Get(), false);
    camera->transform.localPosition = beforeCut_->localPosition;
    camera->transform.localRotation = beforeCut_->localRotation;
    beforeCut_.reset();
}

} // namespace Manager
