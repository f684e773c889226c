#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/AssetDB.h"
#include "engine/core/World.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"
#include "engine/store/KeyValueStore.h"

// One run of the game: the save, the content, the world with the scene, and the frame loop.
class GameSession {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitBadInput = 2;
    static constexpr int kExitTimeLimit = 3;
    static constexpr int kExitScriptFailed = 4;
    static constexpr int kExitNoWindow = 5;

    // The session starts with the app in the foreground.
    explicit GameSession(const Options& options);
    ~GameSession();

    // Opens the save, checks the content, loads the scene and sets up the input driver; throws
    // engine::ContentError on broken content and std::invalid_argument on a bad script. A script
    // gets the hooks (a window gives it screenshots).
    void Boot(ScriptPlayer::Hooks hooks = {});
    static constexpr float kFrameStep = 1.0f / 60.0f;

    // Runs fixed frames until the input is done or the game time limit; returns the exit code.
    // While the app is in the background no frame runs and only the input driver is stepped.
    int RunHeadless();
    // One headless frame.
    void Step() { world_->Frame(kFrameStep); }
    // One step of the input driver alone, while the app is in the background.
    void StepPaused(double realSeconds);
    // The exit code once the input is done or has failed (the failure is logged), else nullopt.
    std::optional<int> Ended() const;
    // Seconds of game time the run may last, and the exit code when it reaches them.
    double GameSecondsLimit() const;
    int TimeLimitExitCode() const { return input_ ? kExitTimeLimit : kExitDone; }
    // Why a run that had more to do ended at its time limit.
    std::string TimeLimitMessage() const;
    // Scripted or autoplayed: such runs step fixed frames, so they repeat exactly.
    bool Driven() const { return input_ != nullptr; }
    // The run's outcome as one JSON object; drawCalls (the last frame's) when something draws.
    std::string StateJson(std::optional<int> drawCalls = std::nullopt) const;

    engine::World& World() { return *world_; }
    engine::ads::SimulatedAdNetwork& Ads() { return *ads_; }

private:
    // The ad network of --ads and --ads-log, current for the SDK users, with the scene's units.
    void StartAds();

    Options options_;
    std::optional<engine::KeyValueStore> store_; // opened by Boot, after a window's first frame
    std::unique_ptr<engine::AssetDB> assets_;
    std::unique_ptr<engine::ads::SimulatedAdNetwork> ads_; // outlives the scene that listens to it
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<InputDriver> input_;
};
