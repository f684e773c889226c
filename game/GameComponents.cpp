#include "game/GameComponents.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ScoreManager.h"
#include "game/monetization/AdManager.h"
#include "game/stage/ResManager.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<engine::MeshRenderer>();
    ComponentRegistry::Register<Manager::LevelManager>();
    ComponentRegistry::Register<Manager::ScoreManager>();
    ComponentRegistry::Register<Manager::ResManager>();
    ComponentRegistry::Register<Monetize::AdManager>();
}
