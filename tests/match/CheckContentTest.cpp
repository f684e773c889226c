/*
 * Runs the binary's check-content command on a folder and checks its exit code and its printed
 * report. Whole content must pass and bake to the same bytes as the build's file. Broken content
 * must give exit code 2, a report of all the planted faults from a single run, and no baked file.
 * Faults are planted in a private copy, so the shipped content is only read.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/match/GameRun.h"

namespace {

// The folder is quoted here, but extra goes into the shell command as it is, so callers quote the
// paths in it. Error output is joined to standard output, so one string holds both.
GameRun CheckContent(const std::string& dir, const std::string& extra = "") {
    return RunCommand(ShellQuote(RUNWAY_BINARY) + " check-content " + ShellQuote(dir) + extra + " 2>&1", {}, {});
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Baking the same content again gives the build's own file, byte for byte.
TEST(CheckContent, TheShippedContentPassesAndBakesAsTheBuildDid) {
    GameRunner runner;
    const auto baked = runner.Dir() / "content.baked";
    const GameRun run = CheckContent(RUNWAY_CONTENT_DIR, " --bake " + ShellQuote(baked.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Searching backwards from position 0 can match only at the very start, so this means the
    // output begins with the text.
    EXPECT_EQ(run.output.rfind("content OK: ", 0), 0u) << run.output;
    // Compared inside EXPECT_TRUE so that a difference does not print two whole baked files.
    EXPECT_TRUE(ReadAll(baked) == ReadAll(RUNWAY_BAKED_FILE));
}

TEST(CheckContent, ListsEveryBrokenRuleOfEveryFileAtOnce) {
    GameRunner runner;
    const auto content = runner.CopyContent();
    runner.WriteFile(content / "data/Level/level03.json", R"({"theme":"T","dressUpArray":["ghost_top_x","shoe"]})");
    runner.WriteFile(content / "data/SkyMaterial/sky_extra.json", R"({"top": "blue"})");
    runner.WriteFile(content / "prefabs/ui/DefeatPopup.json", "");
    runner.WriteFile(content / "sprites/ui_button.png", "");
    // A picture whose header claims 8000 x 8000 pixels: a few bytes that would unpack into 256 MB.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x1f\x40\0\0\x1f\x40\x08\x06\0\0\0\0\0\0\0", 33);
    // The length of 33 is given because the bytes contain zeros, at which a plain C string would
    // end. It covers the 8-byte signature and the 25-byte header chunk; 0x1f40 in that chunk is
    // 8000.
    runner.WriteFile(content / "sprites/ui_panel.png", png);
    // Cut in half, so only a whole decode sees it; the start leaves it to this command.
    const auto halve = [&](const std::string& file) {
        // The whole file is read into bytes before WriteFile replaces it under the same name.
        std::ifstream in(content / file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        runner.WriteFile(content / file, bytes.substr(0, bytes.size() / 2));
    };
    halve("sounds/yu.ogg");
    halve("sprites/avatar_01.png");
    const auto baked = runner.Dir() / "content.baked";
    const GameRun run = CheckContent(content.string(), " --bake " + ShellQuote(baked.string()));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_FALSE(std::filesystem::exists(baked)) << "broken content was baked";
    // Each text is looked for on its own, so the order of the report does not matter. One run must
    // contain them all: stopping at the first fault would fail the rest.
    for (const char* expected :
         {"data/Level/level03.json: dressUpArray[0] \"ghost_top_x\": every dress-up entry",
          "data/Level/level03.json: dressUpArray[1] \"shoe\": a clothing name needs", "data/SkyMaterial/sky_extra.json: top:",
          "prefabs/ui/DefeatPopup.json: (file)", "sprites/ui_button.png: (file): cannot be drawn",
          "sprites/ui_panel.png: (file): cannot be drawn: 8000 x 8000 pixels, larger than 4096",
          "sprites/avatar_01.png: (file): cannot be drawn: ", "sounds/yu.ogg: (file): cannot be played: ", "broken rules in "})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}

TEST(CheckContent, RefusesWhatIsNotAFolder) {
    const GameRun run = CheckContent("/nonexistent/content");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("is not a folder"), std::string::npos) << run.output;
}

} // namespace
