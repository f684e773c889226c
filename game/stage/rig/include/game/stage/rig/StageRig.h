#pragma once

// Adds the stage's clips (idle, walk, run, show, dance, defeat, falling, proposal, kneel, hug,
// embrace, kiss, lean) and holding poses (carry, hang, clutch, raise, twirl, shoulder, guitar) to
// the rig's library.
void RegisterStageRig();
