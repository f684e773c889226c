#pragma once
#include <memory>
#include <vector>

#include "engine/assets/ContentReport.h"
#include "game/foundation/Level.h"
#include "game/wardrobe/ResLib.h"

// The naming rules that tie pictures, dress-up entries, kinds and boards together. Each broken
// rule goes to the report, naming the file, the entry and the rule.
namespace ContentCheck {

// How many choice buttons the runway HUD shows: the correct piece plus this many minus one decoys.
inline constexpr int kChoiceCount = 4;

void CheckCatalogue(const Common::ResLib& lib, const std::string& file, engine::ContentReport& report);
void CheckLevels(const Common::ResLib& lib, const std::vector<std::shared_ptr<So::Level>>& levels, engine::ContentReport& report,
                 int choiceCount = kChoiceCount);

} // namespace ContentCheck
