/*
 * Runs the rival's side of the match: random clothes, her show and her fall into the water. The
 * show is a chain of timers and tween callbacks in which each step starts the next. SetScoreCard
 * has to come before it, since the show displays and compares stored scores.
 */
#include "game/stage/Npc.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/tween/Tween.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/stage/AudioManager.h"
#include "game/stage/Player.h"
#include "game/stage/PoseFlags.h"
#include "game/stage/ResManager.h"
#include "game/stage/StageScreens.h"

using Utils::DeZarPosUtils;

void Npc::RandomSwapCloth() {
    // Both ends count, so this picks choice 0, 1 or 2. The names come from the screen, so the
    // choices must have been offered first.
    const int index = engine::Random::RangeInclusive(0, 2);
    std::string pick = StageScreens::Bound().ChoiceName(index);
    // A choice without a picture (a dress-up entry the catalogue lacks) leaves her as she is.
    if (pick.empty()) return;
    npcSelectClothName = std::move(pick);
    SwapCloth(npcSelectClothName);
}

void Npc::SetScoreCard() { DrawScoreCards(); }

void Npc::NpcStartShow() {
    StartShow();
    Invoke("NpcStartShowMove", 0.3f, [this] { NpcStartShowMove(); });
}

void Npc::NpcStartShowMove() {
    engine::Tweens::Rotate(*this, gameObject(), {0, 210, 0}, 0.5f)->OnComplete([this] {
        // With the 0.3 s delay, the 0.5 s turn and this 1.5 s walk she reaches the spot about 2.3
        // s after NpcStartShow.
        engine::Tweens::Move(*this, gameObject(), DeZarPosUtils::NpcShowPos, 1.5f)->OnComplete([this] { OnShowSpotReached(); });
    });
}

void Npc::OnShowSpotReached() {
    ShowScoreCards();
    const int playerTotal = Manager::ResManager::Instance()->player->totalScore;
    // A tie goes to the player: at 24 to 24 this plays "yu", while Player's own test plays
    // "cheers".
    Manager::AudioManager::Instance()->PlayEffect(playerTotal < totalScore ? "cheers" : "yu");
    Invoke("EndNpcShow", 1.5f, [this] { EndNpcShow(); });
}

void Npc::EndNpcShow() {
    StageScreens::Bound().ShowRivalTotal();
    engine::Tweens::Move(*this, gameObject(), DeZarPosUtils::NpcEndShowPos, 3.5f)->OnComplete([this] {
        EndShow();
        engine::Tweens::Rotate(*this, gameObject(), {0, 180, 0}, 0.5f);
    });
}

void Npc::DropWater() {
    // The floor moves away before gravity comes on, so it does not hold her up.
    Manager::ResManager::Instance()->NpcFloorDrop();
    SetAnimatorBool(PoseFlags::kFalling, true);
    SetGravity(true);
    Invoke("PlayDropWater", 0.5f, [this] { PlayDropWater(); });
}

void Npc::PlayDropWater() {
    Manager::ResManager::Instance()->PlayDropWaterVFX();
    Manager::AudioManager::Instance()->PlayEffect("dropWater");
}

// Undoes the floor, gravity and pose changes of DropWater. Her position and the splash effect are
// not reset here.
void Npc::StopDropWater() {
    Manager::ResManager::Instance()->ResetNpcFloor();
    SetGravity(false);
    SetAnimatorBool(PoseFlags::kFalling, false);
}

void Npc::SetGravity(bool on) {
    if (auto* body = gameObject()->GetComponent<engine::PhysicsBody>()) {
        body->useGravity = on;
        // What speed the fall left is gone once she stands again.
        if (!on) body->velocity = glm::vec3(0.0f);
    }
}
