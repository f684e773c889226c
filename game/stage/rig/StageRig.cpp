/*
 * Fills the rig's library with the stage's clips and holds.
 */
#include "game/stage/rig/StageRig.h"

#include "game/stage/rig/Moves.h"

void RegisterStageRig() {
    StageRig::AddGaitClips();
    StageRig::AddShowClips();
    StageRig::AddRomanceClips();
    StageRig::AddHolds();
}
