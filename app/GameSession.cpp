#include "app/GameSession.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/ContentLoad.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/ContentReport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AppLifecycle.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/monetization/AdManager.h"
#include "game/stage/ResManager.h"
#include "game/wardrobe/ResLib.h"

namespace {

constexpr double kIdleSeconds = 10.0; // a headless run with nothing to do stops after this
constexpr double kDrivenSeconds = 3600.0; // a scripted or autoplayed run that never ends is cut here

std::unique_ptr<InputDriver> MakeDriver(const Options& o, ScriptPlayer::Hooks hooks) {
    if (!o.scriptFile.empty()) {
        if (std::filesystem::is_directory(o.scriptFile))
            throw std::invalid_argument("the script " + o.scriptFile + " is a folder, not a file");
        std::ifstream in(o.scriptFile);
        if (!in) throw std::invalid_argument("cannot read the script " + o.scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto commands = ParseScript(text.str(), error);
        if (!commands) throw std::invalid_argument(error);
        return std::make_unique<ScriptPlayer>(std::move(*commands), std::move(hooks));
    }
    if (!o.autoplay.empty()) {
        AutoPlayer::Mode mode{};
        AutoPlayer::ParseMode(o.autoplay, mode);
        AutoPlayer::Choices choices;
        AutoPlayer::ParseRomance(o.romance, choices.romance);
        AutoPlayer::ParseClaim(o.claim, choices.claim);
        AutoPlayer::ParseUnlock(o.unlock, choices.unlock);
        FittingRoomVisit::ParseMode(o.fitting, choices.fitting);
        return std::make_unique<AutoPlayer>(mode, o.matches, choices);
    }
    return nullptr;
}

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
    engine::AppLifecycle::EnterForeground();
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

void GameSession::Boot(ScriptPlayer::Hooks hooks) {
    input_ = MakeDriver(options_, std::move(hooks));
    engine::ContentReport report; // the first broken rule stops the start
    LoadCheckedContent(*assets_, report);
    world_->onFixedStep = [this] { engine::Physics::Step(*world_); };
    if (input_) world_->onInput = [this] { input_->Step(); };
}

double GameSession::GameSecondsLimit() const {
    if (options_.maxSeconds) return *options_.maxSeconds;
    if (input_) return kDrivenSeconds;
    // A person at a window plays for as long as they like.
    return options_.headless ? kIdleSeconds : std::numeric_limits<double>::infinity();
}

void GameSession::StepPaused(double realSeconds) {
    if (input_) input_->StepPaused(realSeconds);
}

std::optional<int> GameSession::Ended() const {
    if (!input_) return std::nullopt;
    if (!input_->Failure().empty()) {
        engine::Log::Error(input_->Failure());
        return kExitScriptFailed;
    }
    if (input_->Done()) return kExitDone;
    return std::nullopt;
}

int GameSession::RunHeadless() {
    const double limit = GameSecondsLimit();
    double pausedSeconds = 0; // a script left in the background still ends within the limit
    while (engine::Time::time < limit && pausedSeconds < limit) {
        if (engine::AppLifecycle::InBackground()) {
            StepPaused(kFrameStep);
            pausedSeconds += kFrameStep;
        } else {
            Step();
        }
        if (auto code = Ended()) return *code;
    }
    return TimeLimitExitCode();
}

std::string GameSession::StateJson(std::optional<int> drawCalls) const {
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
    const auto match = GameProbe::MatchState();
    for (auto& [key, value] : match.items()) state[key] = value;
    state["timeScale"] = engine::Time::timeScale;
    state["gameSeconds"] = engine::Time::time;
    if (drawCalls) state["drawCalls"] = *drawCalls;
    return state.dump(2);
}
