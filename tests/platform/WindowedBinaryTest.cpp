// The game binary in a window under the offscreen driver, as CI runs it: scripted and
// autoplayed runs render, save screenshots, and end with the same state as a headless run.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/platform/BinaryRun.h"
#include "tests/platform/WindowedFixture.h"

#ifndef RUNWAY_BARE_BINARY
#error "RUNWAY_BARE_BINARY names the bare GL ES program"
#endif

namespace {

// Runs the built program in one scratch folder per test, held by runner_. Game supplies the paths
// and clears the save, Script writes the input, and the derived fixtures add only a parameter
// type. Two runs in one test share that folder.
class WindowedBinary : public testing::Test {
protected:
    // Skipping here keeps the test body from running, so a machine without a usable GL ES window
    // reports a skip and not a failure, even for the cases that pass --headless.
    void SetUp() override {
        if (!WhyNoGlesWindow().empty())
            GTEST_SKIP() << "no window with an OpenGL ES 3.0 context can be made here: " << WhyNoGlesWindow();
    }

    // The game from the scratch folder, windowed unless the args say --headless.
    GameRun Game(std::vector<std::string> args) {
        const std::vector<std::string> common{
            "--content",   runner_.ContentDir().string(), "--save", runner_.SavePath().string(), "--state", "state.json", "--events",
            "events.jsonl"};
        args.insert(args.begin(), common.begin(), common.end());
        // Without this a second call in the same test would start from the first run's progress,
        // and comparing the two runs would mean nothing. Removing a file that does not exist is no
        // error.
        std::filesystem::remove(runner_.SavePath());
        return RunInFolder(runner_.Dir(), RUNWAY_BINARY, args);
    }
    // The file name is fixed, so a second call replaces the first script. A test with two scripts
    // has to run the first before it writes the second.
    std::string Script(const std::string& text) {
        runner_.WriteFile(runner_.Dir() / "script.txt", text);
        return (runner_.Dir() / "script.txt").string();
    }

    GameRunner runner_;
};

// A software GL draws every pixel of every frame: runs that are not about the size use a small window.
const std::vector<std::string> kSmallWindow{"--window", "180x320"};

// One way to start the game, with the place and size its picture must have. PrintTo makes gtest
// show a failing case by its label and not by its bytes.
struct ShotCase {
    const char* what;
    std::vector<std::string> flags;
    const char* savedAs; // inside the scratch folder
    glm::ivec2 size;
    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.what; }
};

class WindowedScreenshot : public WindowedBinary, public testing::WithParamInterface<ShotCase> {};

TEST_P(WindowedScreenshot, AScriptedRunSavesTheDrawnWindowAsAPicture) {
    std::vector<std::string> args{"--script", Script("until view MainView 10\nwait 0.5\nscreenshot main/screen.png\n")};
    args.insert(args.end(), GetParam().flags.begin(), GetParam().flags.end());
    const GameRun run = Game(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(run.state["drawCalls"].get<int>(), 0) << "the last frame was drawn";

    const PngImage shot = ReadPng(runner_.Dir() / GetParam().savedAs);
    const glm::ivec2 size = GetParam().size;
    ASSERT_EQ(shot.width, size.x) << "the window's size: " << run.output;
    ASSERT_EQ(shot.height, size.y);
    // More than one pixel in a hundred must differ from the first: 576 of 57,600 at 180x320, and
    // 5,184 of 518,400 at 540x960.
    EXPECT_GT(shot.PixelsUnlikeTheFirst(), size.x * size.y / 100) << "the main screen is drawn, not one flat colour";
}

INSTANTIATE_TEST_SUITE_P(Folders, WindowedScreenshot,
                         testing::Values(ShotCase{"in_the_screenshot_folder",
                                                  {"--screenshot-dir", "shots", "--window", "180x320"},
                                                  "shots/main/screen.png",
                                                  {180, 320}},
                                         ShotCase{"in_the_working_folder_portrait_by_default", {}, "main/screen.png", {540, 960}}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(WindowedBinary, AutoplaySavesEveryNewScreenAndTheFrameBeforeEachTapInOrder) {
    // Up to the first board: every frame is drawn by a software GL on CI, so the run stays short.
    const GameRun run = Game(
        {"--autoplay", "correct", "--seed", "5", "--screenshot-dir", "shots", "--max-seconds", "7", "--window", "180x320"});
    // Code 3 shows that the seven-second limit ended the run, so the bot neither failed nor
    // stopped early.
    ASSERT_EQ(run.exitCode, 3) << "cut by the time limit: " << run.output;
    std::vector<std::string> files;
    // Directory order is unspecified. The names start with a zero-padded number, so sorting them
    // as text gives the order in which they were saved.
    for (const auto& entry : std::filesystem::directory_iterator(runner_.Dir() / "shots"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 3u) << run.output;
    EXPECT_EQ(files.front().substr(0, 5), "0001-");
    // Gives the index of the first name containing the text, or files.size() when there is none.
    // The dot in "-MainView.png" keeps it from matching "-MainView-ButtonStart.png".
    auto position = [&](const std::string& screen) {
        auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.find(screen) != std::string::npos; });
        return it - files.begin();
    };
    const auto count = static_cast<long>(files.size());
    EXPECT_LT(position("-LoadingView.png"), position("-MainView.png")) << testing::PrintToString(files);
    // The frame the bot looked at before it tapped Start, between the two screens.
    EXPECT_LT(position("-MainView.png"), position("-MainView-ButtonStart.png")) << testing::PrintToString(files);
    EXPECT_LT(position("-MainView-ButtonStart.png"), position("-GamingView.png")) << testing::PrintToString(files);
    // This closes the chain of comparisons: each position is below the next and the last is below
    // the count, so all four pictures exist. A missing one would sit at the count and fail the
    // check that has it on the left.
    EXPECT_LT(position("-GamingView.png"), count) << testing::PrintToString(files);
    for (const auto& f : files) {
        const PngImage shot = ReadPng(runner_.Dir() / "shots" / f);
        // Packs both sides into one number, 180320 for 180x320, so one check covers width and
        // height and a failure shows both.
        EXPECT_EQ(shot.width * 1000 + shot.height, 180 * 1000 + 320) << f;
    }
}

// Plays the same script with the same seed in both modes and compares the results whole, so
// drawing may not change what the game does. Both runs read one script file, which is why it is
// written once before them.
TEST_F(WindowedBinary, AWindowedRunEndsWithTheHeadlessRunsEventsAndStatePlusDrawCalls) {
    const auto script = Script("until view MainView 10\nwait 0.5\ntap ButtonStart\nuntil view GamingView 3\n"
                               "wait 4.5\ntap-choice 0\nwait 1\n");
    std::vector<std::string> windowedArgs{"--script", script, "--seed", "3"};
    windowedArgs.insert(windowedArgs.end(), kSmallWindow.begin(), kSmallWindow.end());
    const GameRun windowed = Game(windowedArgs);
    const GameRun headless = Game({"--headless", "--script", script, "--seed", "3"});
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_FALSE(headless.state.contains("drawCalls")) << "nothing draws headless";
    // A copy, because the one key that only the windowed run has must go before the whole-object
    // comparison; every other key has to match.
    nlohmann::json state = windowed.state;
    ASSERT_TRUE(state.contains("drawCalls"));
    state.erase("drawCalls");
    EXPECT_EQ(state, headless.state);
    EXPECT_EQ(windowed.events, headless.events);
}

struct AwayCase {
    const char* what;
    std::vector<std::string> flags;
    friend void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.what; }
};

class ScriptInTheBackground : public WindowedBinary, public testing::WithParamInterface<AwayCase> {};

TEST_P(ScriptInTheBackground, TimeAwayIsNoGameTime) {
    std::vector<std::string> away{"--script", Script("until view MainView 10\nbackground\nwait 2\nforeground\nwait 1\n")};
    away.insert(away.end(), GetParam().flags.begin(), GetParam().flags.end());
    const GameRun withBackground = Game(away);
    std::vector<std::string> stay{"--script", Script("until view MainView 10\nwait 1\n")};
    stay.insert(stay.end(), GetParam().flags.begin(), GetParam().flags.end());
    const GameRun without = Game(stay);
    ASSERT_EQ(withBackground.exitCode, 0) << withBackground.output;
    ASSERT_EQ(without.exitCode, 0) << without.output;
    // The tolerance is 1.5/60 = 0.025 s, one and a half frames at 60 a second. That forgives a
    // single frame's difference, while two counted seconds would miss it by far.
    EXPECT_NEAR(withBackground.state["gameSeconds"].get<double>(), without.state["gameSeconds"].get<double>(), 1.5 / 60)
        << "the 2 s away added nothing";
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptInTheBackground,
                         testing::Values(AwayCase{"headless", {"--headless"}}, AwayCase{"windowed", kSmallWindow}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

struct RefusedCase {
    const char* what;
    const char* script;
    std::vector<std::string> flags;
    int exitCode;
    const char* message;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }
};

class RefusedScreenshot : public WindowedBinary, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedScreenshot, EndsWithTheRightCodeAndAClearMessage) {
    const auto& c = GetParam();
    std::vector<std::string> args{"--script", Script(c.script)};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const GameRun run = Game(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedScreenshot,
    testing::Values(RefusedCase{"headless_draws_nothing",
                                "wait 0.1\nscreenshot a.png\n",
                                {"--headless"},
                                4,
                                "script line 2 \"screenshot a.png\": a headless run draws nothing to save"},
                    RefusedCase{"outside_the_folder",
                                "wait 0.1\nscreenshot ../a.png\n",
                                {"--screenshot-dir", "d"},
                                4,
                                "must be a file inside the screenshot folder"},
                    RefusedCase{
                        "in_the_background", "wait 0.1\nbackground\nscreenshot a.png\n", {}, 4, "the game is in the background"}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

// The game flag picks the program: true starts the full game through Game, false starts the bare
// GL ES program with no arguments.
struct FirstFrameCase {
    const char* what;
    bool game;
    friend void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.what; }
};

class FirstFrame : public WindowedBinary, public testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrame, IsPresentedAndReportedThenTheProgramExits) {
    const GameRun run = GetParam().game ? Game({"--exit-after-first-frame"}) : RunInFolder(runner_.Dir(), RUNWAY_BARE_BINARY, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("first frame presented after"), std::string::npos) << run.output;
    if (GetParam().game) {
        EXPECT_GT(run.state["drawCalls"].get<int>(), 0);
        EXPECT_LT(run.state["gameSeconds"].get<double>(), 0.1) << "one frame, then out";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FirstFrame, testing::Values(FirstFrameCase{"bare_gles", false}, FirstFrameCase{"game", true}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

// The check that the baked file is not older than its JSON runs while the window opens: a stale
// file still stops the start before anything is shown from it, windowed as headless.
class WindowedStaleBakedFile : public WindowedBinary, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(WindowedStaleBakedFile, StopsTheStartBeforeTheFirstFrame) {
    // The extra prefab goes into a copy, so the content other tests use stays as it is.
    const auto content = runner_.CopyContent();
    runner_.WriteFile(content / "prefabs" / "ui" / "Added.json", R"({"name": "Added"})");
    std::vector<std::string> args{"--baked", RUNWAY_BAKED_FILE};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const GameRun run = Game(args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(std::string(RUNWAY_BAKED_FILE) + ": (file): is older than the JSON"), std::string::npos) << run.output;
    // With --exit-after-first-frame a successful start prints this line, as FirstFrame checks, so
    // in the windowed case its absence is real evidence.
    EXPECT_EQ(run.output.find("first frame presented"), std::string::npos) << run.output;
}

// Both flag lists also end a run that starts after all, so a failure need not hang. The name comes
// from the first flag, so --headless has to stay first in its list.
INSTANTIATE_TEST_SUITE_P(Starts, WindowedStaleBakedFile,
                         testing::Values(std::vector<std::string>{"--exit-after-first-frame"},
                                         std::vector<std::string>{"--headless", "--max-seconds", "0.1"}),
                         [](const auto& testCase) { return testCase.param[0] == "--headless" ? "headless" : "windowed"; });

} // namespace
