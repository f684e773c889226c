#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "game/flow/ManClothToSaveLocal.h"
#include "game/foundation/Singleton.h"

namespace Manager {

// The stage manager: holds the stage's elements and the live list of the boyfriend's outfit
// states, which every change writes back whole.
class ResManager : public Misc::Singleton<ResManager> {
public:
    ENGINE_COMPONENT(ResManager)

    std::vector<ManClothToSaveLocal> manClothList;

    // The working copy of the outfit list, seeded from the catalogue on the first run.
    void AwakeHook() override;

    // True when no outfit is locked (also for an empty list).
    bool GetManClothIsAllUnlock() const;
};

} // namespace Manager
