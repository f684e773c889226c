#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/WindowedRun.h"
#include "engine/core/Signal.h"

// Empty when a window with a GL ES 3.0 context opens here (under the offscreen driver that the
// platform tests set), else SDL's reason. Asked once.
const std::string& WhyNoGlesWindow();

// The real game in-process in a window under SDL's offscreen video driver and the dummy audio
// driver, with a fresh save. Skips when no GL ES 3.0 context can be made on this machine.
class WindowedFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots with the script (empty: a person's run on real time) in a window of that size: small
    // unless a test is about the size, since a software GL draws every pixel of every frame.
    void Boot(const std::string& script, glm::ivec2 windowSize = kSmallWindow);
    static constexpr glm::ivec2 kSmallWindow{180, 320};
    // Turns until the condition holds; false when the limit of turns passes first.
    bool TurnUntil(const std::function<bool()>& condition, int limitTurns = 2000);
    void Turns(int count);
    bool Shown(const std::string& name) const;
    bool EventSent(const std::string& name) const;
    // The centre of a shown control in window units, as the mouse reports positions.
    glm::vec2 WindowPointOf(const std::string& controlName) const;

    // The run's scratch folder; script screenshots are saved there.
    const std::filesystem::path& Dir() const { return dir_; }

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<WindowedRun> run_;
    std::vector<std::string> events_;
    std::string adsProfile_ = "none"; // --ads of the session; set before Boot

private:
    std::filesystem::path dir_;
    engine::Connection listener_;
    glm::ivec2 screenBefore_{0}; // the window changes the process-wide screen; put back after
};
