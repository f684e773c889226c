#pragma once
#include <memory>
#include <vector>

#include "game/foundation/Level.h"
#include "game/wardrobe/ResLib.h"

// The naming rules that tie pictures, dress-up entries, kinds and boards together. Each check
// throws engine::ContentError naming the file, the entry and the rule broken.
namespace ContentCheck {

// How many choice buttons the runway HUD shows: the correct piece plus this many minus one decoys.
inline constexpr int kChoiceCount = 4;

void CheckCatalogue(const Common::ResLib& lib, const std::string& file);
void CheckLevels(const Common::ResLib& lib, const std::vector<std::shared_ptr<So::Level>>& levels,
                 int choiceCount = kChoiceCount);

} // namespace ContentCheck
