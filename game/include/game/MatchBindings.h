#pragma once

// Binds what the flow and the stage ask of the layers above them (MatchStage, StageScreens) to
// the girls, the HUD and the popups that answer.
void BindMatchLayers();
