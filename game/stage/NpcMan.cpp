/*
 * Plays the proposal as a chain: he runs to his spot, the player is turned while he proposes, and
 * her own proposal pose follows kAnswerSeconds later. A timeline signal received by
 * DirectorManager starts it.
 */
#include "game/stage/NpcMan.h"

#include "engine/tween/Tween.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"

namespace DefaultNamespace {

void NpcMan::PlayerRun() {
    if (animator) animator->SetTrigger("Run");
    engine::Tweens::Move(*this, gameObject(), Utils::DeZarPosUtils::ManNpcProposalPos, kRunSeconds)->OnComplete([this] {
        // The tween is started from this component but turns the player's object, not his.
        engine::Tweens::Rotate(*this, Manager::ResManager::Instance()->player->gameObject(), {0, -90, 0}, kTurnSeconds);
        PlayProposal();
        Invoke("PlayPlayerProposal", kAnswerSeconds, [this] { PlayPlayerProposal(); });
    });
}

void NpcMan::PlayPlayerProposal() { Manager::ResManager::Instance()->player->PlayProposal(); }

} // namespace DefaultNamespace
