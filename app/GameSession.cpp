#include "app/GameSession.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/monetization/AdManager.h"
#include "game/stage/ResManager.h"
#include "game/wardrobe/ContentCheck.h"
#include "game/wardrobe/ResLib.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr double kIdleSeconds = 10.0; // a headless run with nothing to do stops after this

nlohmann::json Raw(const engine::KeyValueStore& store, const std::string& key) {
    const auto value = store.RawValue(key);
    if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return nullptr;
}

nlohmann::ordered_json ClothListJson(const std::vector<ManClothToSaveLocal>& list) {
    return nlohmann::ordered_json::parse(GameData::ToJson(list));
}

} // namespace

GameSession::GameSession(const Options& options)
    : options_(options), store_(options.save) {
    GameData::UseStore(&store_);
    Monetize::AdManager::ResetSlots();
    assets_ = std::make_unique<engine::AssetDB>(options.content);
    world_ = std::make_unique<engine::World>();
}

GameSession::~GameSession() {
    world_.reset();
    assets_.reset();
    GameData::UseStore(nullptr);
}

void GameSession::Boot() {
    RegisterGameComponents();
    const auto& lib = Common::ResLib::Instance();
    ContentCheck::CheckCatalogue(lib, "data/ResLib/" + assets_->Names("ResLib").front() + ".json");
    ContentCheck::CheckLevels(lib, assets_->LoadAll<So::Level>());
    engine::SceneLoader::Load("Main");
}

int GameSession::RunHeadless() {
    const double limit = options_.maxSeconds.value_or(kIdleSeconds);
    while (engine::Time::time < limit) world_->Frame(kFrameStep);
    return 0;
}

std::string GameSession::StateJson() const {
    nlohmann::ordered_json state;
    nlohmann::ordered_json stored;
    for (const char* key : {GameData::kLevelKey, GameData::kGemKey, GameData::kManClothListKey,
                            GameData::kUnlockingClothKey})
        stored[key] = Raw(store_, key);
    state["store"] = stored;
    state["level"] = GameData::Level();
    state["gem"] = GameData::Gem();
    state["currentUnlockingCloth"] = GameData::CurrentUnlockingCloth();
    if (auto* res = Manager::ResManager::Instance()) state["manClothList"] = ClothListJson(res->manClothList);
    if (auto* levels = Manager::LevelManager::Instance(); levels && levels->currentLevel) {
        const So::Level* current = levels->currentLevel.Get();
        int index = -1;
        for (size_t i = 0; i < levels->levels.size(); ++i)
            if (levels->levels[i].Get() == current) index = static_cast<int>(i);
        state["currentLevel"] = {{"index", index}, {"name", current->name}, {"theme", current->theme},
                                 {"dressUpArray", current->dressUpArray}};
        state["scoreCardTotalScore"] = levels->scoreCardTotalScore;
    }
    state["timeScale"] = engine::Time::timeScale;
    state["gameSeconds"] = engine::Time::time;
    return state.dump(2);
}
