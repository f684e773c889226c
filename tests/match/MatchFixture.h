#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/InputDriver.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/UILayer.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/GamingView.h"
#include "game/ui/UIManager.h"

// The real game, booted in-process on the real content with a fresh save, driven frame by
// frame and tapped through the same hit test a finger uses.
class MatchFixture : public testing::Test {
protected:
    struct Event {
        std::string name, value;
        double time;
    };

    void SetUp() override;
    void TearDown() override;
    // Runs before the game opens its save, for a fixture that starts from stored progress.
    virtual void PrepareSave(const std::filesystem::path& /*save*/) {}
    // Runs once the session has started the process-wide state over, before the game boots, as a
    // window sets the screen's size there.
    virtual void BeforeBoot() {}

    double Now() const { return engine::Time::time; }
    void Frame() { session_->Step(); }
    void RunFor(double seconds);
    // Steps until the condition holds; false when the limit of game seconds passes first.
    bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 120.0);
    bool Shown(const std::string& name) const { return GameProbe::IsShown(name); }
    void Tap(const std::string& controlName);
    void TapChoice(int index);

    // Through the loading screen to the main screen, then the start button and the run-in.
    void StartMatch();
    bool PanelOpen() const { return Hud().bottomObj->ActiveInHierarchy(); }
    int CorrectChoice() const { return GameProbe::CorrectChoice(); }
    std::vector<std::string> EventNames() const;
    // Taps the correct piece at every board; returns when the camera reaches its end pose.
    double PlayEveryBoardCorrectly();

    Player& ThePlayer() const { return *Manager::ResManager::Instance()->player.Get(); }
    Npc& TheNpc() const { return *Manager::ResManager::Instance()->npc.Get(); }
    GamingView& Hud() const { return *Manager::UIManager::Instance()->gamingView.Get(); }
    Manager::GameManager& Game() const { return *Manager::GameManager::Instance(); }
    engine::GameObject& Camera() const { return *Manager::CameraManager::Instance()->mainCamera->gameObject(); }
    const So::Level& Level() const { return *Manager::LevelManager::Instance()->currentLevel.Get(); }

    std::vector<Event> events_;
    std::string adsProfile_ = "none"; // --ads of the session; set before SetUp runs
    GameSession& Session() { return *session_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<GameSession> session_;
    engine::Connection listener_;
};
