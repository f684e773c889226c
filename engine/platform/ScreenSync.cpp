/*
 * Stores a usable window size in Screen, then hands it with the safe insets to the canvases found
 * under the current world's roots.
 */
#include "engine/platform/ScreenSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void ApplyScreenSize(glm::ivec2 pixels, glm::vec2 safeBottomTop) {
    if (pixels.x <= 0 || pixels.y <= 0) return; // a minimised window reports nothing useful
    Screen::width = pixels.x;
    Screen::height = pixels.y;
    // With no world the size is still kept in Screen, but no canvas is told.
    World* world = World::Current();
    if (!world) return;
    for (const auto& root : world->Roots())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
            canvas->SetScreenSize(pixels);
            canvas->SetSafeInsets(safeBottomTop.x, safeBottomTop.y);
        }
}

} // namespace engine
