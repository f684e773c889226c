#pragma once
#include <filesystem>
#include <future>
#include <string>

#include "engine/assets/AssetDB.h"
#include "engine/assets/ContentReport.h"

// The one scene the game plays in, and its file as messages name it.
inline constexpr const char* kGameScene = "Main";
inline std::string GameSceneFile() { return std::string("scenes/") + kGameScene + ".json"; }

// Loads the game's content into the current world and checks it: the catalogue and its rules,
// the levels, the stage scene with what it must carry, and every popup's prefab. At start the
// report stops at the first broken rule; `check-content` lists them all, going on where it can.
void LoadCheckedContent(engine::AssetDB& assets, engine::ContentReport& report);

// Serves the folder's JSON from a file baked from it (check-content --bake), from then on. The
// file is checked whole at once (a damaged one throws here). Whether the JSON has changed since
// it was baked takes reading all of it, so that runs on a thread of its own while a window opens:
// the future throws when it has, and is waited for before anything read from the file is used.
std::future<void> UseBakedContent(engine::AssetDB& assets, const std::filesystem::path& bakedFile);
// Loads the game's content into the current world from the baked file in use; what it holds
// passed the full checks when it was baked, so they do not run again.
void LoadBakedContent();

// Every file of a kind on its own, so each broken one is named; the number of files.
template <class T>
int LoadEach(engine::AssetDB& assets, engine::ContentReport& report) {
    const auto names = assets.Names(T::kAssetKind);
    for (const std::string& name : names) report.Try([&] { assets.Load<T>(name); });
    return static_cast<int>(names.size());
}
