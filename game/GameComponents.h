#pragma once

// Makes every component type of the game (and the engine's) known to scene files.
void RegisterGameComponents();
