#pragma once
#include <memory>
#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"
#include "engine/assets/AssetDB.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

// One run of the game: the save, the content, the world with the scene, and the frame loop.
class GameSession {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitBadInput = 2;
    static constexpr int kExitTimeLimit = 3;
    static constexpr int kExitScriptFailed = 4;

    explicit GameSession(const Options& options);
    ~GameSession();

    // Checks the content, loads the scene and sets up the input driver; throws
    // engine::ContentError on broken content and std::invalid_argument on a bad script.
    void Boot();
    static constexpr float kFrameStep = 1.0f / 60.0f;

    // Runs fixed frames until the input is done or the game time limit; returns the exit code.
    int RunHeadless();
    // One headless frame.
    void Step() { world_->Frame(kFrameStep); }
    // The run's outcome as one JSON object.
    std::string StateJson() const;

    engine::World& World() { return *world_; }

private:
    Options options_;
    engine::KeyValueStore store_;
    std::unique_ptr<engine::AssetDB> assets_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<InputDriver> input_;
};
