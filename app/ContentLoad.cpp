#include "app/ContentLoad.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "engine/anim/TimelineAsset.h"
#include "engine/assets/ContentReport.h"
#include "engine/assets/PictureFile.h"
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
#include "game/monetization/AdSettingsCheck.h"
#include "game/stage/CharacterModels.h"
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

// Every file of a kind on its own, so each broken one is named.
template <class T>
int LoadEach(engine::AssetDB& assets, engine::ContentReport& report) {
    const auto names = assets.Names(T::kAssetKind);
    for (const std::string& name : names) report.Try([&] { assets.Load<T>(name); });
    return static_cast<int>(names.size());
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
    const bool scene = report.Try([] { engine::SceneLoader::Load(kGameScene); });
    // The levels are checked with the stage: their decoys are counted against its choice buttons.
    if (!scene || !report.Try([&] { StageCheck::CheckStage(*lib, levels, GameSceneFile(), report); }))
        ContentCheck::CheckLevels(*lib, levels, report);
    // Popups are made from their prefabs only when shown: build each template now, so a broken
    // one stops the start instead of leaving a player stuck where it should open.
    if (const engine::UILayer* ui = scene ? engine::UILayer::Current() : nullptr)
        for (const std::string& prefab : ui->popupPrefabs) report.Try([&] { engine::Prefabs::Get(prefab); });
    // The share popup's comments and the romance scenes, now rather than when a won match first
    // needs them; a broken timeline is reported even if no scene plays it.
    LoadEach<Popup::ChatList>(assets, report);
    LoadEach<engine::TimelineAsset>(assets, report);
    if (scene) report.Try([] { RomanceCheck::CheckTimelines(GameSceneFile()); });
    if (scene) report.Try([] { AdSettingsCheck::CheckAdSettings(*engine::World::Current(), GameSceneFile()); });
}

namespace {

// Pictures load only when first drawn, and a broken one is drawn as its colour: a designer
// hears of it here.
int CheckPictures(const std::filesystem::path& dir, engine::ContentReport& report) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "sprites", ec)) {
        if (entry.path().extension() != ".png") continue;
        ++count;
        std::string why;
        if (!engine::CheckPictureFile(entry.path(), why))
            report.Fail("sprites/" + entry.path().filename().string(), "(file)", "cannot be drawn: " + why);
    }
    return count;
}

} // namespace

int CheckContentCommand(int argc, char** argv, const char* defaultContent) {
    const bool help = argc == 3 && std::string(argv[2]) == "--help";
    if (help || argc > 3 || (argc == 3 && std::string(argv[2]).starts_with("-"))) {
        (help ? std::cout : std::cerr) << "usage: runway-duel check-content [DIR]\n";
        return help ? 0 : 2;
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
        files += CheckPictures(dir, report);
        LoadCheckedContent(assets, report);
        // The stage does not load the character models yet (nor does the page carry them), so
        // only the designer's check reads them for now.
        CheckCharacterModels(dir, report, true);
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
              << " data files and pictures beside the catalogue, the levels, the stage and its popups)\n";
    return 0;
}
