#pragma once

// Makes every component type of the game (and the engine's) known to scene files, and the
// stage's clips and holding poses known to the rig.
void RegisterGameComponents();
