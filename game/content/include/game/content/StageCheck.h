#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentReport.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Level.h"
#include "game/wardrobe/ResLib.h"

// What the loaded stage must carry: every manager, view and popup the game calls by name; for the
// catalogue and the levels, every piece on both girls, a board slot per board, every level's
// environment items, the HUD's choice buttons. A stage that lacks what the rest is read through
// throws engine::ContentError naming the scene file, the object and the rule; the levels' rules
// go to the report.
namespace StageCheck {

void CheckStage(const Common::ResLib& lib, const std::vector<std::shared_ptr<So::Level>>& levels, const std::string& sceneFile,
                engine::ContentReport& report);

// A popup's template: what it picks from when it opens is there.
void CheckPopup(const engine::GameObject& root, const std::string& file);

} // namespace StageCheck
