#include "app/ContentLoad.h"

#include <cstdint>
#include <stdexcept>

#include "engine/anim/TimelineAsset.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/ContentReport.h"
#include "engine/assets/Material.h"
#include "engine/assets/SoundFile.h"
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

// Each sound a list names is a file the mixer can open; its decoding is check-content's.
void CheckSoundFiles(engine::AssetDB& assets, engine::ContentReport& report) {
    for (const std::string& name : assets.Names(engine::SoundList::kAssetKind))
        report.Try([&] {
            const auto list = assets.Load<engine::SoundList>(name);
            for (const auto& [category, sounds] : list->categories)
                for (const auto& [sound, entry] : sounds) {
                    std::string why;
                    if (!engine::CheckSoundFile(assets.Root() / entry.file, why))
                        report.Fail("data/SoundList/" + name + ".json", "categories." + category + "." + sound,
                                    "\"" + entry.file + "\" " + why);
                }
        });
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
        for (const std::string& prefab : ui->popupPrefabs)
            report.Try([&] { StageCheck::CheckPopup(*engine::Prefabs::Get(prefab), "prefabs/" + prefab + ".json"); });
    // The share popup's comments and the romance scenes, now rather than when a won match first
    // needs them; a broken timeline is reported even if no scene plays it.
    LoadEach<Popup::ChatList>(assets, report);
    LoadEach<engine::TimelineAsset>(assets, report);
    CheckSoundFiles(assets, report);
    if (scene) report.Try([] { RomanceCheck::CheckTimelines(GameSceneFile()); });
    if (scene) report.Try([] { AdSettingsCheck::CheckAdSettings(*engine::World::Current(), GameSceneFile()); });
}

std::future<void> UseBakedContent(engine::AssetDB& assets, const std::filesystem::path& bakedFile) {
    const std::string label = bakedFile.string();
    auto baked = std::make_shared<const engine::BakedContent>(engine::BakedContent::Open(bakedFile, label));
    const std::uint64_t bakedFrom = baked->SourceHash();
    assets.UseBaked(std::move(baked));
    // Reading every JSON file to hash it is the slow part: a page without threads does it when asked.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr auto kWhen = std::launch::deferred;
#else
    constexpr auto kWhen = std::launch::async;
#endif
    return std::async(kWhen, [label, bakedFrom, root = assets.Root()] {
        if (bakedFrom != engine::BakedSourceHash(root))
            throw engine::ContentError(label, "(file)",
                                       "is older than the JSON in " + root.string() +
                                           ", which has changed since it was baked: build again to bake it");
    });
}

void LoadBakedContent() {
    RegisterGameComponents();
    LoadCatalogue();
    engine::SceneLoader::Load(kGameScene);
}
