#include "game/flow/GameManager.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/CameraFollow.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MatchRules.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/DirectorManager.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/GamingView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiLayerCalls.h"

using Tracking::TrackingProxy;
using Utils::DeZarPosUtils;

namespace Manager {

void GameManager::StartGame() {
    TrackingProxy::Track("Level Start", TrackingProxy::LevelValue(GameData::Level()));
    TrackingProxy::Track("level_play", TrackingProxy::LevelValue(GameData::Level()));
    auto* cameras = CameraManager::Instance();
    cameras->ResetMainCamera();
    cameras->mainCamera->gameObject()->GetComponent<CameraFollow>()->StartRunCameraMove([this] { OnRunInComplete(); });
}

void GameManager::OnRunInComplete() {
    auto* res = ResManager::Instance();
    res->npc->StartWalk();
    res->player->StartWalk();
    UiLayerCalls::ShowView("GamingView");
    GamingView* hud = UIManager::Instance()->gamingView.Get();
    hud->InitGameView();
    hud->HideSelect();
    res->CreateBoard();
}

void GameManager::GameResult() {
    auto* res = ResManager::Instance();
    if (MatchRules::PlayerWins(res->player->totalScore, res->npc->totalScore)) {
        TrackingProxy::Track("Level Win", TrackingProxy::LevelValue(GameData::Level()));
        res->player->PlayDance();
        res->npc->DropWater();
        Invoke("MoveCamera", 1.0f, [this] { MoveCamera(); });
    } else {
        TrackingProxy::Track("Level Lose", TrackingProxy::LevelValue(GameData::Level()));
        res->player->PlaySad();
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
    engine::Time::timeScale = 0.0f;
    AdManager::ShowInterstitial([] {
        engine::Time::timeScale = 1.0f;
        UiLayerCalls::ShowPopup("DefeatPopup");
    });
}

void GameManager::GameVictory(const GameData::Victory& won) {
    GameData::SaveVictory(won);
    LevelManager::Instance()->SetCurrentLevel();
    auto* res = ResManager::Instance();
    res->player->StopDance();
    res->npc->StopDropWater();
    if (auto* director = DirectorManager::Instance()) director->StopTimeLine();
    ResetGame();
}

void GameManager::GameFail() {
    ResManager::Instance()->player->StopSad();
    ResetGame();
}

void GameManager::ResetGame() {
    auto* res = ResManager::Instance();
    Player* player = res->player.Get();
    Npc* npc = res->npc.Get();
    UiLayerCalls::HideView("GamingView");
    UiLayerCalls::ShowView("MainView");
    player->InitCloth();
    res->rose->SetActive(false);
    res->ResetDropWater();
    player->correctCount = 0;
    player->totalScore = 0;
    player->ResetHandheld();
    player->ResetHat();
    player->transform().SetPosition(DeZarPosUtils::OriginalPlayerPos);
    player->transform().SetEulerAngles(DeZarPosUtils::OriginalPlayerRot);
    npc->InitCloth();
    npc->correctCount = 0;
    npc->totalScore = 0;
    npc->ResetHandheld();
    npc->ResetHat();
    npc->transform().SetPosition(DeZarPosUtils::OriginalNpcPos);
    res->ResetNpcManPos();
    res->ResetBoard();
    indexTrigger = 0;
    CameraManager::Instance()->ResetMainCamera();
    res->endTrigger->SetActive(true);
    LevelManager::Instance()->SetEnv();
}

} // namespace Manager
