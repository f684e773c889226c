/*
 * Turns the player's trigger contacts into the events of the match. A board offers choices and
 * dresses the rival; the end trigger draws both scores, stops both walks and, once the camera has
 * arrived, sets timers for the two shows and the result.
 */
#include "game/stage/Player.h"

#include "engine/tween/Tween.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/stage/AudioManager.h"
#include "game/stage/Npc.h"
#include "game/stage/ResManager.h"
#include "game/stage/StageScreens.h"

using Utils::DeZarPosUtils;

void Player::OnTriggerEnter(engine::GameObject& trigger) {
    auto* res = Manager::ResManager::Instance();
    const std::string name = trigger.name;
    if (name.find("Board") != std::string::npos) {
        // Offering comes first because RandomSwapCloth takes the rival's pick from these choices.
        StageScreens::Bound().OfferChoices();
        Npc* npc = res->npc.Get();
        npc->RandomSwapCloth();
        npc->PlayChargeVFX();
    }
    if (name.find("EndTrigger") != std::string::npos) {
        // Switched off so that it does not fire again, as a second draw would add to the totals.
        trigger.SetActive(false);
        res->endTrigger = engine::Handle<engine::GameObject>(&trigger);
        // Both sides draw here, before either show, because each show compares the two totals when
        // its walker reaches the spot.
        DrawScoreCards();
        EndWalk();
        res->npc->EndWalk();
        res->npc->SetScoreCard();
        Manager::CameraManager::Instance()->SetCameraEndPos([this] {
            // The timers do not wait for the tweens, so the steps must fit between them. The
            // player's show starts at 0.1 s and takes 0.3 + 0.5 + 1.5 + 1.5 + 3.5 + 0.5 = 7.8 s,
            // ending near 7.9 s. The rival's equal chain runs from 8.0 s to about 15.8 s, before
            // the result at 17 s.
            Invoke("PlayerStartShow", 0.1f, [this] { PlayerStartShow(); });
            Invoke("NpcShow", 8.0f, [this] { NpcShow(); });
            Invoke("GameResult", 17.0f, [this] { GameResult(); });
        });
    }
}

void Player::PlayerStartShow() {
    StartShow();
    // The camera stays where it is while the girls walk their shows.
    Manager::CameraManager::Instance()->mainCamera->gameObject()->SetParent(nullptr, true);
    Invoke("PlayerStartShowMove", 0.3f, [this] { PlayerStartShowMove(); });
}

void Player::PlayerStartShowMove() {
    engine::Tweens::Rotate(*this, gameObject(), {0, 150, 0}, 0.5f)->OnComplete([this] {
        engine::Tweens::Move(*this, gameObject(), DeZarPosUtils::PlayerShowPos, 1.5f)->OnComplete([this] { OnShowSpotReached(); });
    });
}

void Player::OnShowSpotReached() {
    ShowScoreCards();
    const int rivalTotal = Manager::ResManager::Instance()->npc->totalScore;
    Manager::AudioManager::Instance()->PlayEffect(totalScore < rivalTotal ? "yu" : "cheers");
    Invoke("EndPlayerShow", 1.5f, [this] { EndPlayerShow(); });
}

void Player::EndPlayerShow() {
    StageScreens::Bound().ShowPlayerTotal();
    engine::Tweens::Move(*this, gameObject(), DeZarPosUtils::PlayerEndShowPos, 3.5f)->OnComplete([this] {
        // Waits for the end of the walk, so the show pose lasts all the way.
        EndShow();
        engine::Tweens::Rotate(*this, gameObject(), {0, 180, 0}, 0.5f);
    });
}

void Player::NpcShow() { Manager::ResManager::Instance()->npc->NpcStartShow(); }

void Player::GameResult() { Manager::GameManager::Instance()->GameResult(); }
