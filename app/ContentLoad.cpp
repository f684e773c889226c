#include "app/ContentLoad.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "engine/anim/TimelineAsset.h"
#include "engine/assets/ContentReport.h"
#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/SoundList.h"
#include "engine/ui/UILayer.h"
#include "game/GameComponents.h"
#include "game/content/ContentCheck.h"
#include "game/content/RomanceCheck.h"
#include "game/content/StageCheck.h"
#include "game/flow/GameData.h"
#include "game/ui/popups/ChatList.h"
#include "game/wardrobe/ResLib.h"

namespace {

const Common::ResLib& LoadCatalogue() {
    try {
        return Common::ResLib::Instance();
    } catch (const engine::ContentError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw engine::ContentError("data/ResLib", "(folder)", e.what());
    }
}

} // namespace

void LoadCheckedContent(engine::AssetDB& assets, engine::ContentReport& report) {
    RegisterGameComponents();
    const Common::ResLib* lib = nullptr;
    report.Try([&] { lib = &LoadCatalogue(); });
    if (lib) ContentCheck::CheckCatalogue(*lib, "data/ResLib/" + assets.Names("ResLib").front() + ".json", report);
    std::vector<std::shared_ptr<So::Level>> levels;
    for (const std::string& name : assets.Names(So::Level::kAssetKind))
        report.Try([&] { levels.push_back(assets.Load<So::Level>(name)); });
    if (!lib) return; // the stage is dressed from the catalogue
    const bool scene = report.Try([] { engine::SceneLoader::Load("Main"); });
    // The levels are checked with the stage: their decoys are counted against its choice buttons.
    if (!scene || !report.Try([&] { StageCheck::CheckStage(*lib, levels, "scenes/Main.json", report); }))
        ContentCheck::CheckLevels(*lib, levels, report);
    // Popups are made from their prefabs only when shown: build each template now, so a broken
    // one stops the start instead of leaving a player stuck where it should open.
    if (const engine::UILayer* ui = scene ? engine::UILayer::Current() : nullptr)
        for (const std::string& prefab : ui->popupPrefabs) report.Try([&] { engine::Prefabs::Get(prefab); });
    // The share popup's comments and the romance scenes, now rather than when a won match first
    // needs them; a broken timeline is reported even if no scene plays it.
    for (const std::string& name : assets.Names(Popup::ChatList::kAssetKind))
        report.Try([&] { assets.Load<Popup::ChatList>(name); });
    for (const std::string& name : assets.Names(engine::TimelineAsset::kAssetKind))
        report.Try([&] { assets.Load<engine::TimelineAsset>(name); });
    if (scene) report.Try([] { RomanceCheck::CheckTimelines("scenes/Main.json"); });
}

namespace {

// Every file of a kind on its own, so each broken one is named.
template <class T>
int LoadEach(engine::AssetDB& assets, engine::ContentReport& report) {
    const auto names = assets.Names(T::kAssetKind);
    for (const std::string& name : names) report.Try([&] { assets.Load<T>(name); });
    return static_cast<int>(names.size());
}

} // namespace

int CheckContentCommand(int argc, char** argv, const char* defaultContent) {
    if (argc > 3 || (argc == 3 && std::string(argv[2]).starts_with("-"))) {
        std::cerr << "usage: runway-duel check-content [DIR]\n";
        return 2;
    }
    const std::filesystem::path dir = argc == 3 ? argv[2] : defaultContent;
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "runway-duel: check-content: " << dir.string() << " is not a folder\n";
        return 2;
    }
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // Nothing is saved: the scene's managers read progress from a store that lives in memory.
    auto store = engine::KeyValueStore::InMemory();
    GameData::UseStore(&store);
    engine::ContentReport report(engine::ContentReport::Mode::ListAll);
    int files = 0;
    try {
        engine::AssetDB assets(dir);
        engine::World world;
        files += LoadEach<engine::Material>(assets, report);
        files += LoadEach<engine::SkyMaterial>(assets, report);
        files += LoadEach<engine::SoundList>(assets, report);
        LoadCheckedContent(assets, report);
    } catch (const std::exception& e) {
        // Content that is not even reported as broken content: say so rather than crash.
        std::cout << "check-content stopped: " << e.what() << '\n';
        GameData::UseStore(nullptr);
        return 2;
    }
    GameData::UseStore(nullptr);
    for (const auto& problem : report.Problems()) std::cout << problem.what() << '\n';
    if (!report.Problems().empty()) {
        std::cout << report.Problems().size() << " broken rule" << (report.Problems().size() == 1 ? "" : "s")
                  << " in " << dir.string() << '\n';
        return 2;
    }
    std::cout << "content OK: " << dir.string() << " (" << files
              << " data files beside the catalogue, the levels, the stage and its popups)\n";
    return 0;
}
