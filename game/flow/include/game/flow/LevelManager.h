#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetDB.h"
#include "engine/core/Fields.h"
#include "game/foundation/Level.h"
#include "game/foundation/Singleton.h"

namespace Manager {

// Holds the levels, picks the current one from the stored level number, and dresses the stage
// for it. Also keeps the running sum of all judge cards shown while the app runs.
class LevelManager : public Misc::Singleton<LevelManager> {
public:
    ENGINE_COMPONENT(LevelManager)

    engine::AssetRef<So::Level> currentLevel;
    std::vector<engine::AssetRef<So::Level>> levels;
    int scoreCardTotalScore = 0;
    engine::Handle<engine::GameObject> land1;
    engine::Handle<engine::GameObject> land2;
    engine::Handle<engine::GameObject> envParent;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("levels", levels);
        v.Field("scoreCardTotalScore", scoreCardTotalScore);
        v.Field("land1", land1);
        v.Field("land2", land2);
        v.Field("envParent", envParent);
    }

    void Start() override { SetCurrentLevel(); }

    // Level n plays entry n - 1; past the last entry a random one, drawn again on every call.
    void SetCurrentLevel();
    void SetEnv();
    void SetLandMaterials();
    void SetSkybox();
    void SetEnvItems(const std::vector<std::string>& itemName);
};

} // namespace Manager
