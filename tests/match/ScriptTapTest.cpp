// A scripted tap on the real main screen: what it says when the tap can do nothing.
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/match/MatchFixture.h"

namespace {

TEST_F(MatchFixture, AScriptedTapThatCanDoNothingIsLoggedAsSuchAndTheScriptGoesOn) {
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 5));
    Frame();
    engine::UILayer& ui = *GameProbe::Ui();
    // The button stays on screen but refuses presses, so the first tap finds a visible control and
    // fails on interactability alone.
    ui.FindShownControl("ButtonFittingRoom")->GetComponent<engine::Button>()->interactable = false;
    // Dropping the listeners leaves nothing for a press to call, which gives the third tap its own
    // reason to do nothing.
    ui.FindShownControl("ButtonStart")->GetComponent<engine::Button>()->onClick.RemoveAllListeners();
    std::string error;
    auto commands = ParseScript("tap ButtonFittingRoom\ntap Choice0\ntap ButtonStart\n", error);
    ASSERT_TRUE(commands) << error;
    engine::LogCapture log;
    ScriptPlayer script(*commands, {});
    // One Step has to get through all three taps: Done is checked straight after it, and Failure
    // stays empty because a tap without effect counts as a warning, not an error.
    script.Step();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Failure(), "");
    using engine::LogLevel;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 1 \"tap ButtonFittingRoom\": \"ButtonFittingRoom\" is not interactable"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 2 \"tap Choice0\": \"Choice0\" is hidden"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 3 \"tap ButtonStart\": \"ButtonStart\" is bound to nothing"));
    Frame();
    EXPECT_TRUE(Shown("MainView"));
}

} // namespace
