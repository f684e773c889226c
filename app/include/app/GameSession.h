#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "engine/assets/AssetDB.h"
#include "engine/core/World.h"
#include "engine/platform/FrameDriver.h"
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

    // Starts every piece of process-wide state over, so each session starts as the first did, then
    // opens the log and events files and seeds the random source as the options say; throws
    // std::invalid_argument when a file cannot be written.
    explicit GameSession(const Options& options);
    ~GameSession();

    // Waits for the check that the baked content is not older than its JSON, which runs from
    // the constructor on (while a window opens); throws engine::ContentError when it is. Boot
    // waits for it first; a window waits before its loading screen shows what the file holds.
    void AwaitContentCheck();
    // Opens the save, checks the content, loads the scene and sets up the input driver; throws
    // engine::ContentError on broken content and std::invalid_argument on a bad script. A script
    // gets the hooks (a window gives it screenshots). The frames run headless until Drive.
    void Boot(DriverHooks hooks = {});

    // Runs the session's frames on the platform from now on, with the input and the ads in
    // their phases; after Boot. A window or a page adds its render phase to what it returns.
    engine::FrameDriver& Drive(engine::FramePlatform& platform, const engine::FramePacing& pacing);
    engine::FrameDriver& Driver() { return *driver_; }
    // Back to headless frames (a window that closes); nothing before Boot.
    void DriveHeadless();

    // Turns until the run is over; returns the exit code.
    int RunHeadless();
    // One turn of the driver; false once the platform was asked to quit.
    bool Step() { return driver_->Turn(); }
    // The exit code once the input is done or has failed (the failure is logged), else nullopt.
    std::optional<int> Ended() const;
    // Ended, or else the exit code once the game time or the time in the background reaches the
    // run's limit.
    std::optional<int> Outcome() const;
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
    // No screen: nothing to wait for, nothing to show.
    struct HeadlessPlatform final : engine::FramePlatform {
        double Now() override { return 0.0; }
        void Sleep(double) override {}
        bool PollEvents(int) override { return true; }
        void DispatchTaps() override {}
        void Present() override {}
    };
    bool Over() const;
    bool PastLimit() const;
    // The ad network of --ads and --ads-log, current for the SDK users, with the scene's units.
    void StartAds();

    Options options_;
    std::optional<engine::KeyValueStore> store_; // opened by Boot, after a window's first frame
    std::unique_ptr<engine::AssetDB> assets_;
    std::future<void> bakedCheck_;                         // reads only files, never the AssetDB
    std::unique_ptr<engine::ads::SimulatedAdNetwork> ads_; // outlives the scene that listens to it
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<InputDriver> input_;
    HeadlessPlatform headless_;
    std::unique_ptr<engine::FrameDriver> driver_; // before the registrations that end with it
    engine::FrameDriver::Registration inputFrames_, inputPaused_;
};
