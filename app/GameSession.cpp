/*
 * Runs one game from its options to an exit code. The constructor opens the outputs and assets;
 * Boot then sets up the save, the input driver, the scene and the ads, in that order, and ends in
 * Drive, which builds the frame loop. A script or bot, if asked for, steps in the loop's input
 * phase. Outcome reads that driver and the time limit, and RunHeadless steps frames until it gives
 * a code. The save and the mute flag are set through statics, so the destructor resets both.
 */
#include "app/GameSession.h"

#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/ContentLoad.h"
#include "app/RunFiles.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentReport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Session.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/SoundPlayer.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/monetization/MaxAd.h"
#include "game/stage/ResManager.h"
#include "game/wardrobe/ResLib.h"

namespace {

constexpr double kIdleSeconds = 10.0; // a headless run with nothing to do stops after this

// A script file wins over autoplay, and null means no driver was asked for. The script is parsed
// here, so a bad one throws before Boot loads the scene. The Parse calls leave their target alone
// on an unknown word, so the defaults in Choices then hold.
std::unique_ptr<InputDriver> MakeDriver(const Options& o, DriverHooks hooks) {
    if (!o.scriptFile.empty()) {
        std::string error;
        auto commands = ParseScript(ReadRunInput(o.scriptFile, kMaxScriptBytes, "the script"), error);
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
        return std::make_unique<AutoPlayer>(mode, o.matches, choices, std::move(hooks.tapPicture));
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

GameSession::GameSession(const Options& options) : options_(options) {
    engine::Session::Reset();
    if (!options.logFile.empty() && !engine::Log::OpenFile(options.logFile))
        throw std::invalid_argument("--log: cannot write " + options.logFile);
    if (!options.eventsFile.empty() && !engine::Analytics::OpenFile(options.eventsFile))
        throw std::invalid_argument("--events: cannot write " + options.eventsFile);
    if (options.seed) engine::Random::Seed(*options.seed);
    assets_ = std::make_unique<engine::AssetDB>(options.content);
    // Before anything reads the content, the loading screen's early read on its own thread too.
    if (!options.baked.empty()) bakedCheck_ = UseBakedContent(*assets_, options.baked);
    world_ = std::make_unique<engine::World>();
}

// The order matters: the input handles let go of the frame driver first, then the driver goes
// before the world it runs, and ads and assets outlive that world. GameData is detached because
// store_ is a member, destroyed only after this body, and its pointer would be left dangling.
GameSession::~GameSession() {
    inputFrames_ = {};
    inputPaused_ = {};
    driver_.reset();
    world_.reset();
    ads_.reset();
    assets_.reset();
    GameData::UseStore(nullptr);
    engine::SoundPlayer::SetMuted(false);
}

// Rethrows whatever the baked-content check threw. Where that check was deferred, get() runs it
// here on the calling thread. It also empties the future, so a second call returns at once.
void GameSession::AwaitContentCheck() {
    if (bakedCheck_.valid()) bakedCheck_.get();
}

void GameSession::Boot(DriverHooks hooks) {
    AwaitContentCheck();
    store_.emplace(options_.save);
    GameData::UseStore(&*store_);
    engine::SoundPlayer::SetMuted(GameData::Muted()); // before anything makes a sound
    input_ = MakeDriver(options_, std::move(hooks));
    engine::ContentReport report; // the first broken rule stops the start
    if (options_.baked.empty()) LoadCheckedContent(*assets_, report);
    else LoadBakedContent();
    // Comes after the scene, because StartAds looks for MaxAd components in the world, and before
    // Drive, because Drive joins ads_ to the frames.
    StartAds();
    Drive(headless_, engine::FramePacing::Headless());
}

void GameSession::DriveHeadless() {
    if (driver_) Drive(headless_, engine::FramePacing::Headless());
}

// Can be called again with another platform or pacing: the old driver is replaced, while input_ is
// kept, so a script or bot carries on where it was. The returned reference is good only until the
// next call.
engine::FrameDriver& GameSession::Drive(engine::FramePlatform& platform, const engine::FramePacing& pacing) {
    inputFrames_ = {};
    inputPaused_ = {};
    driver_.reset(); // gives the world's frame slots back before the next driver takes them
    driver_ = std::make_unique<engine::FrameDriver>(*world_, platform, pacing);
    if (input_) {
        inputFrames_ = driver_->Add(engine::FrameDriver::Phase::Input, [this] { input_->Step(); });
        inputPaused_ = driver_->AddPaused([this](double seconds) { input_->StepPaused(seconds); });
    }
    ads_->JoinFrames(*driver_);
    // A turn of many fixed frames stops at the frame that ends the run, as a turn of one would.
    driver_->StopWhen([this] { return Over() || PastLimit(); });
    return *driver_;
}

void GameSession::StartAds() {
    try {
        ads_ = std::make_unique<engine::ads::SimulatedAdNetwork>(LoadAdProfile(options_.ads));
    } catch (const engine::ContentError& e) {
        throw std::invalid_argument(std::string("--ads: the profile is not valid: ") + e.what());
    }
    if (!ads_->OpenLog(options_.adsLog)) throw std::invalid_argument("cannot write the ads log " + options_.adsLog);
    ads_->MakeCurrent();
    // The network's record of which unit is the second interstitial, as its dashboard would hold it.
    for (const auto& root : world_->Roots())
        for (const Monetize::MaxAd* ad : root->GetComponentsInChildren<Monetize::MaxAd>())
            ads_->DeclareUnit(ad->androidExtraInterstitialAdUnitId, engine::ads::AdFormat::ExtraInterstitial);
}

// An explicit limit wins, then the one for driven runs. With neither, a headless run ends at 10
// seconds of game time.
double GameSession::GameSecondsLimit() const {
    if (options_.maxSeconds) return *options_.maxSeconds;
    if (input_) return Options::kDrivenRunSeconds;
    // A person at a window plays for as long as they like.
    return options_.headless ? kIdleSeconds : std::numeric_limits<double>::infinity();
}

std::string GameSession::TimeLimitMessage() const {
    std::ostringstream text;
    text << "stopped at " << options_.maxSeconds.value_or(Options::kDrivenRunSeconds) << " s of game time with the "
         << (options_.scriptFile.empty() ? "bot's matches" : "script") << " unfinished";
    if (!options_.maxSeconds) text << " (the limit of a scripted or autoplayed run; --max-seconds sets another)";
    return text.str();
}

bool GameSession::Over() const { return input_ && (input_->Done() || !input_->Failure().empty()); }

// Background time is compared on its own, not added to game time: with a limit of 60, 40 seconds
// of each do not end the run.
bool GameSession::PastLimit() const {
    // A script left in the background still ends within the limit.
    const double limit = GameSecondsLimit();
    return engine::Time::time >= limit || (driver_ && driver_->BackgroundSeconds() >= limit);
}

// Failure is looked at before Done, so a driver that reports both exits as failed. The failure is
// logged on each call, not just the first.
std::optional<int> GameSession::Ended() const {
    if (!input_) return std::nullopt;
    if (!input_->Failure().empty()) {
        engine::Log::Error(input_->Failure());
        return kExitScriptFailed;
    }
    if (input_->Done()) return kExitDone;
    return std::nullopt;
}

// The input's own end is asked before the limit, so a script that finishes on the very frame that
// reaches the limit exits as done.
std::optional<int> GameSession::Outcome() const {
    if (auto code = Ended()) return code;
    if (PastLimit()) return TimeLimitExitCode();
    return std::nullopt;
}

int GameSession::RunHeadless() {
    for (;;) {
        if (auto code = Outcome()) return *code;
        Step();
    }
}

// The "store" block holds the raw saved values, null where a key has neither an integer nor a
// string, while "level" and "gem" beside it are read through GameData. Optional parts are left out
// when their manager is absent.
std::string GameSession::StateJson(std::optional<int> drawCalls) const {
    nlohmann::ordered_json state;
    nlohmann::ordered_json stored;
    for (const char* key : {GameData::kLevelKey, GameData::kGemKey, GameData::kManClothListKey, GameData::kUnlockingClothKey})
        stored[key] = store_ ? Raw(*store_, key) : nullptr;
    state["store"] = stored;
    state["level"] = GameData::Level();
    state["gem"] = GameData::Gem();
    state["currentUnlockingCloth"] = GameData::CurrentUnlockingCloth();
    if (auto* res = Manager::ResManager::Instance()) state["manClothList"] = ClothListJson(res->manClothList);
    if (auto* levels = Manager::LevelManager::Instance(); levels && levels->currentLevel) {
        const So::Level* current = levels->currentLevel.Get();
        // Stays -1 when the current level is not in the list; if it is listed twice, the last
        // position wins, as the loop does not stop.
        int index = -1;
        for (size_t i = 0; i < levels->levels.size(); ++i)
            if (levels->levels[i].Get() == current) index = static_cast<int>(i);
        state["currentLevel"] = {
            {"index", index}, {"name", current->name}, {"theme", current->theme}, {"dressUpArray", current->dressUpArray}};
        state["scoreCardTotalScore"] = levels->scoreCardTotalScore;
    }
    const auto match = GameProbe::MatchState();
    for (auto& [key, value] : match.items()) state[key] = value;
    state["timeScale"] = engine::Time::timeScale;
    state["gameSeconds"] = engine::Time::time;
    if (drawCalls) state["drawCalls"] = *drawCalls;
    return state.dump(2);
}
