/*
 * Chooses the level to play and dresses the stage from it. Start makes the choice and SetEnv
 * applies it without choosing again, so land, sky and props all come from the same pick.
 * currentLevel must therefore be set before SetEnv runs.
 */
#include "game/flow/LevelManager.h"

#include <stdexcept>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameData.h"
#include "game/foundation/Extensions.h"

namespace Manager {

void LevelManager::SetCurrentLevel() {
    const int n = GameData::Level();
    // With 5 levels, n = 5 plays entry 4 and n = 6 draws at random. An empty list throws in either
    // branch.
    if (static_cast<int>(levels.size()) < n) currentLevel = Misc::Extensions::GetRandomOne(levels);
    else currentLevel = levels.at(static_cast<size_t>(n - 1));
}

void LevelManager::SetEnv() {
    SetLandMaterials();
    SetSkybox();
    SetEnvItems(currentLevel->itemNames);
}

void LevelManager::SetLandMaterials() {
    for (engine::GameObject* land : {land1.Get(), land2.Get()}) {
        if (!land) throw std::runtime_error("LevelManager: a land piece is missing");
        for (auto& child : land->Children()) {
            auto* renderer = child->GetComponent<engine::MeshRenderer>();
            if (!renderer) throw std::runtime_error("LevelManager: " + child->Path() + " has no MeshRenderer");
            renderer->material = currentLevel->landMaterial;
        }
    }
}

void LevelManager::SetSkybox() { engine::RenderSettings::skybox = currentLevel->skybox.Shared(); }

void LevelManager::SetEnvItems(const std::vector<std::string>& itemName) {
    engine::GameObject* parent = envParent.Get();
    if (!parent) throw std::runtime_error("LevelManager: envParent is missing");
    // Hiding everything first keeps the previous level's props from staying visible beside the new
    // ones.
    for (auto& child : parent->Children()) child->SetActive(false);
    for (const std::string& name : itemName) {
        engine::GameObject* item = parent->FindChild(name);
        if (!item) throw std::runtime_error("LevelManager: no environment item named " + name);
        item->SetActive(true);
    }
}

} // namespace Manager
