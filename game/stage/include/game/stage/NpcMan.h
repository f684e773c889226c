#pragma once
#include "game/stage/BaseCharacter.h"
#include "game/stage/PoseFlags.h"

namespace DefaultNamespace {

// The boyfriend: in a romance scene he runs in to the player's girl and proposes, and a little
// later she answers with her own pose. His outfit is put on by the stage manager.
class NpcMan : public BaseCharacter {
public:
    ENGINE_COMPONENT(NpcMan)

    static constexpr float kRunSeconds = 1.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kAnswerSeconds = 3.5f;

    void PlayerRun();
    void PlayProposal() { SetAnimatorBool(PoseFlags::kProposal, true); }
    void PlayPlayerProposal();
};

} // namespace DefaultNamespace
