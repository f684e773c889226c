#include <gtest/gtest.h>

#include "tests/match/GameRun.h"

namespace {

GameRun CheckContent(const std::string& dir) {
    return RunCommand(ShellQuote(RUNWAY_BINARY) + " check-content " + ShellQuote(dir) + " 2>&1", {}, {});
}

TEST(CheckContent, TheShippedContentPasses) {
    const GameRun run = CheckContent(RUNWAY_CONTENT_DIR);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("content OK: ", 0), 0u) << run.output;
}

TEST(CheckContent, ListsEveryBrokenRuleOfEveryFileAtOnce) {
    GameRunner runner;
    const auto content = runner.CopyContent();
    runner.WriteFile(content / "data/Level/level03.json", R"({"theme":"T","dressUpArray":["ghost_top_x","shoe"]})");
    runner.WriteFile(content / "data/SkyMaterial/sky_extra.json", R"({"top": "blue"})");
    runner.WriteFile(content / "prefabs/ui/DefeatPopup.json", "");
    const GameRun run = CheckContent(content.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    for (const char* expected : {"data/Level/level03.json: dressUpArray[0] \"ghost_top_x\": every dress-up entry",
                                 "data/Level/level03.json: dressUpArray[1] \"shoe\": a clothing name needs",
                                 "data/SkyMaterial/sky_extra.json: top:", "prefabs/ui/DefeatPopup.json: (file)",
                                 "broken rules in "})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}

TEST(CheckContent, RefusesWhatIsNotAFolder) {
    const GameRun run = CheckContent("/nonexistent/content");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("is not a folder"), std::string::npos) << run.output;
}

} // namespace
