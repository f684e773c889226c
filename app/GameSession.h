#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/assets/AssetDB.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

// One run of the game: the save, the content, the world with the scene, and the frame loop.
class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Checks the content and loads the scene; throws engine::ContentError on broken content.
    void Boot();
    // Runs fixed 1/60 s frames until the game time limit; returns the exit code.
    int RunHeadless();
    // The run's outcome as one JSON object (see the README).
    std::string StateJson() const;

    engine::World& World() { return *world_; }

private:
    Options options_;
    engine::KeyValueStore store_;
    std::unique_ptr<engine::AssetDB> assets_;
    std::unique_ptr<engine::World> world_;
};
