/*
 * Carries a match from its start to its result and back to the main view. StartGame sends the
 * camera in and lets the run begin when it arrives. GameResult compares the two totals and leads
 * either to the punishment view or, after an interstitial if one is ready, to the defeat popup.
 * GameVictory and GameFail close the match, and both end in ResetGame.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/CameraFollow.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MatchRules.h"
#include "game/flow/MatchStage.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"

using Tracking::TrackingProxy;
using Utils::DeZarPosUtils;

namespace Manager {

void GameManager::StartGame() {
    TrackingProxy::Track("Level Start", TrackingProxy::LevelValue(GameData::Level()));
    TrackingProxy::Track("level_play", TrackingProxy::LevelValue(GameData::Level()));
    auto* cameras = CameraManager::Instance();
    cameras->ResetMainCamera();
    // The reset above comes first, so the glide begins from the camera's original pose on the
    // player.
    cameras->mainCamera->gameObject()->GetComponent<CameraFollow>()->StartRunCameraMove([this] { OnRunInComplete(); });
}

void GameManager::OnRunInComplete() { MatchStage::Bound().StartRun(); }

void GameManager::GameResult() {
    MatchStage& stage = MatchStage::Bound();
    if (MatchRules::PlayerWins(stage.PlayerTotal(), stage.RivalTotal())) {
        TrackingProxy::Track("Level Win", TrackingProxy::LevelValue(GameData::Level()));
        stage.PlayWin();
        // A win waits one second and then moves the camera for one; a loss moves first and waits
        // afterwards. Both take about two seconds.
        Invoke("MoveCamera", 1.0f, [this] { MoveCamera(); });
    } else {
        TrackingProxy::Track("Level Lose", TrackingProxy::LevelValue(GameData::Level()));
        stage.PlayLoss();
        engine::Tweens::Move(*this, CameraManager::Instance()->mainCamera->gameObject(), DeZarPosUtils::ResultCameraPos, 1.0f)
            ->OnComplete([this] { Invoke("GameDefeat", 1.0f, [this] { GameDefeat(); }); });
    }
}

void GameManager::MoveCamera() {
    engine::Tweens::Move(*this, CameraManager::Instance()->mainCamera->gameObject(), DeZarPosUtils::ResultCameraPos, 1.0f)
        ->OnComplete([] { UiLayerCalls::ShowView("PunishmentSelectView"); });
}

void GameManager::GameDefeat() {
    using Monetize::AdManager;
    if (!AdManager::IsInterstitialReady()) {
        UiLayerCalls::ShowPopup("DefeatPopup");
        return;
    }
    TrackingProxy::Track("Show Ad Int", TrackingProxy::LevelValue(GameData::Level()));
    // Game time stands still during the ad, and the callback must set it back to 1 before the
    // popup opens, or scaled time would stay frozen.
    engine::Time::timeScale = 0.0f;
    AdManager::ShowInterstitial([] {
        engine::Time::timeScale = 1.0f;
        UiLayerCalls::ShowPopup("DefeatPopup");
    });
}

// The save comes first, so the raised level is already in GameData when the LevelManager is told
// to set its current level. The environment is set last, in ResetGame.
void GameManager::GameVictory(const GameData::Victory& won) {
    GameData::SaveVictory(won);
    LevelManager::Instance()->SetCurrentLevel();
    MatchStage::Bound().EndWin();
    ResetGame();
}

void GameManager::GameFail() {
    MatchStage::Bound().EndLoss();
    ResetGame();
}

// Shared by both endings, so whatever must be cleared between matches belongs here and not in
// GameVictory or GameFail.
void GameManager::ResetGame() {
    UiLayerCalls::HideView("GamingView");
    UiLayerCalls::ShowView("MainView");
    MatchStage::Bound().ResetStage();
    indexTrigger = 0;
    CameraManager::Instance()->ResetMainCamera();
    LevelManager::Instance()->SetEnv();
}

} // namespace Manager
