/*
 * Lists the sprite names, without repeats and in the order found, of one screen's images whose
 * sprites hold no pixels yet.
 */
#include "app/ScreenPictures.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

std::vector<std::string> ScreenPictures(const engine::World& world, std::string_view screen) {
    std::vector<std::string> names;
    for (engine::GameObject* root : world.Roots()) {
        engine::GameObject* view = root->FindInDescendants(screen);
        if (!view) continue;
        for (const engine::Image* image : view->GetComponentsInChildren<engine::Image>()) {
            if (!image->sprite || image->sprite->pixels || image->sprite->name.empty()) continue;
            if (std::find(names.begin(), names.end(), image->sprite->name) == names.end()) names.push_back(image->sprite->name);
        }
        // Only the first root that holds the screen counts; if none does, the list stays empty.
        break;
    }
    return names;
}
