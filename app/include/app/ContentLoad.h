#pragma once
#include <string>

namespace engine {
class AssetDB;
class ContentReport;
} // namespace engine

// The one scene the game plays in, and its file as messages name it.
inline constexpr const char* kGameScene = "Main";
inline std::string GameSceneFile() { return std::string("scenes/") + kGameScene + ".json"; }

// Loads the game's content into the current world and checks it: the catalogue and its rules,
// the levels, the stage scene with what it must carry, and every popup's prefab. At start the
// report stops at the first broken rule; `check-content` lists them all, going on where it can.
void LoadCheckedContent(engine::AssetDB& assets, engine::ContentReport& report);

// `runway-duel check-content [DIR]`: checks a content folder without starting the game, prints
// every broken rule (file: entry: rule) and returns 2, or prints a summary and returns 0.
int CheckContentCommand(int argc, char** argv, const char* defaultContent);
