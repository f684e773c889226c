#pragma once
#include "game/stage/BaseCharacter.h"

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

    void PlayDance() { SetAnimatorBool("Dance", true); }
    void StopDance() { SetAnimatorBool("Dance", false); }
    void PlaySad() { SetAnimatorBool("Defeat", true); }
    void StopSad() { SetAnimatorBool("Defeat", false); }
    void PlayProposal() { SetAnimatorBool("Proposal", true); }

private:
    void OnShowSpotReached();
};
