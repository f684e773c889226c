#pragma once
#include "game/stage/BaseCharacter.h"
#include "game/stage/PoseFlags.h"

// The player's girl: her entries into the runway's trigger volumes drive the match, and the end
// trigger starts the fixed-time finale of both shows and the result.
class Player : public BaseCharacter {
public:
    ENGINE_COMPONENT(Player)

    void OnTriggerEnter(engine::GameObject& trigger) override;

    void PlayerStartShow();
    void PlayerStartShowMove();
    void EndPlayerShow();
    void NpcShow();
    void GameResult();

    void PlayDance() { SetAnimatorBool(PoseFlags::kDance, true); }
    void StopDance() { SetAnimatorBool(PoseFlags::kDance, false); }
    void PlaySad() { SetAnimatorBool(PoseFlags::kDefeat, true); }
    void StopSad() { SetAnimatorBool(PoseFlags::kDefeat, false); }
    void PlayProposal() { SetAnimatorBool(PoseFlags::kProposal, true); }

private:
    void OnShowSpotReached();
};
