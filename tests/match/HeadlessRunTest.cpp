// Whole matches through the binary and its input layer: autoplay, scripts, exit codes, events.
#include <gtest/gtest.h>

#include "tests/match/GameRun.h"

namespace {

// Keeps the order in which the events were written, so a test can compare a whole match against
// one expected sequence.
std::vector<std::string> Names(const GameRun& run) {
    std::vector<std::string> names;
    for (const auto& e : run.events) names.push_back(e["event"]);
    return names;
}

TEST(HeadlessRun, ALostMatchEndsBackOnTheMainScreenAtTheSameLevel) {
    GameRunner runner;
    const GameRun run = runner.Run({"--autoplay", "none", "--matches", "1", "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Names(run), (std::vector<std::string>{"Level Start", "level_play", "Level Lose"}));
    // Each event carries its text under a key equal to its own name, so Level Start holds params
    // with the single key "Level Start" and the value "level:1,count:1".
    for (const auto& e : run.events) {
        ASSERT_EQ(e["params"].size(), 1u) << "one entry: the event's own name";
        EXPECT_EQ(e["params"][e["event"].get<std::string>()], "level:1,count:1");
    }
    // The losing counterpart of the next test: the level stays at 1 here, where a win moves it to
    // 2.
    EXPECT_EQ(run.state["level"], 1);
    EXPECT_EQ(run.state["shown"], nlohmann::json({"MainView"}));
    EXPECT_EQ(run.state["indexTrigger"], 0);
    EXPECT_EQ(run.state["player"]["totalScore"], 0);
    EXPECT_EQ(run.state["player"]["scoreCards"], nlohmann::json({1, 1, 1})) << "no correct pick: three cards of 1";
}

TEST(HeadlessRun, AWonMatchRunsThroughTheProposalItsPhotoAndTheVictoryBackToTheMainScreen) {
    GameRunner runner;
    const GameRun run = runner.Run({"--autoplay", "correct", "--matches", "1", "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Names(run),
              (std::vector<std::string>{"Level Start", "level_play", "Level Win", "Level_Achieved_1", "boy_show_ig_1", "Get Reward"}));
    // Events 4 and 5 are the last two names of the sequence expected above, counted from 0.
    EXPECT_EQ(run.events[4]["params"]["boy_show_ig_1"], "level:1");
    const std::string reward = run.events[5]["params"]["Get Reward"];
    const std::string prefix = "level:1,count:1,type:Gold,name:Gem,amount:";
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check. It asserts because the substr below relies on the prefix being there: a
    // text ending in "amount:50" leaves "50", which passes as a multiple of 5.
    ASSERT_EQ(reward.rfind(prefix, 0), 0u) << reward;
    const int amount = std::stoi(reward.substr(prefix.size()));
    EXPECT_GT(amount, 0);
    EXPECT_EQ(amount % 5, 0) << "five times the match total";
    // The runner's folder is new, so no earlier save adds gems and the balance equals this one
    // reward.
    EXPECT_EQ(run.state["gem"], amount);
    EXPECT_EQ(run.state["level"], 2);
    EXPECT_NE(run.state["currentUnlockingCloth"], "") << "an outfit to work towards is drawn at level 1";
    EXPECT_EQ(run.state["shown"], nlohmann::json({"MainView"}));
    EXPECT_EQ(run.state["sounds"], nlohmann::json({"bg", "cheers", "yu", "dropWater", "capture", "cheers"}));
    EXPECT_EQ(run.state["timeScale"], 1.0);
}

TEST(HeadlessRun, TheSameSeedAndInputGiveTheSameEventsAndState) {
    GameRunner runner;
    // Seed 6 loses both matches, so the bot plays two whole matches on random picks.
    const GameRun a = runner.Run({"--autoplay", "random", "--matches", "2", "--seed", "6"});
    // Both runs use the same save path. Without this removal the second would start from the
    // progress of the first, and equal seeds would no longer mean equal runs. The state and events
    // files need no such step, since RunCommand deletes them itself.
    std::filesystem::remove(runner.SavePath());
    const GameRun b = runner.Run({"--autoplay", "random", "--matches", "2", "--seed", "6"});
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const auto names = Names(a);
    // Two runs that did nothing would also compare equal, so this shows that there was something
    // to compare.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Level Start"), 2) << "two matches were played";
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.state, b.state);
}

TEST(HeadlessRun, AnAutoplayCutByTheTimeLimitEndsWithThree) {
    GameRunner runner;
    // The limit of 5 falls after play has begun and before the match is decided, so no Level Lose
    // is expected among the events.
    const GameRun run = runner.Run({"--autoplay", "none", "--matches", "1", "--max-seconds", "5"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_EQ(Names(run), (std::vector<std::string>{"Level Start", "level_play"})) << "cut in the middle of the match";
}

TEST(ExitCodes, AWindowedRunWithoutAVideoDriverEndsWithFive) {
    GameRunner runner;
    // The command is put together by hand because GameRunner::Run always adds --headless, which
    // would avoid the window this test needs. The variable assignment in front applies to this one
    // command only. The two JSON paths are not passed to the binary; they are there because
    // RunCommand asks for them, and only the exit code and the output are checked.
    const GameRun run = RunCommand("SDL_VIDEODRIVER=no-such-driver " + ShellQuote(RUNWAY_BINARY) + " --max-seconds 1 --save " +
                                       ShellQuote(runner.SavePath().string()) + " 2>&1",
                                   runner.Dir() / "none.json", runner.Dir() / "none.jsonl");
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("--headless runs without a window"), std::string::npos) << run.output;
}

TEST(HeadlessRun, AScriptTapsThroughTheSameHitTestAsAFinger) {
    GameRunner runner;
    // Each line is one step, and a # starts a comment, also after a step. In the until lines the
    // last number is the time allowed and what stands before it is the name, so "Level Start 1"
    // waits up to 1 for the event "Level Start". The steps depend on their order: the tap needs
    // the main screen, and the choice needs an open board.
    runner.WriteFile(runner.Dir() / "play.txt", "# start a match and pick the first choice at the first board\n"
                                                "until view MainView 5\n"
                                                "wait 0.5\n"
                                                "tap ButtonStart\n"
                                                "until event Level Start 1\n"
                                                "until view GamingView 3\n"
                                                "wait 4.5   # the first board is reached about 4 s after the run starts\n"
                                                "tap-choice 0\n"
                                                "wait 5\n");
    const GameRun run = runner.Run({"--script", (runner.Dir() / "play.txt").string(), "--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(run.state["player"]["totalScore"].get<int>(), 0) << "the tapped piece was scored";
    // One tap on one board moves the index from 0 to 1, so the choice was taken once.
    EXPECT_EQ(run.state["indexTrigger"], 1);
}

// One script with the arguments it needs beyond --script, the exit code it must end with and a
// piece of text the output must contain. The field what becomes the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct ScriptCase {
    const char* what;
    const char* script;
    std::vector<std::string> extra;
    int exitCode;
    const char* expectInOutput;
};

class ScriptOutcome : public testing::TestWithParam<ScriptCase> {};

// Writes the case's script into a fresh scratch folder and runs the binary on it, so no case sees
// the save of another. The extra arguments go after --script, and the message is looked for
// anywhere in the joined stdout and stderr.
TEST_P(ScriptOutcome, EndsWithTheRightCodeAndMessage) {
    const auto& c = GetParam();
    GameRunner runner;
    runner.WriteFile(runner.Dir() / "s.txt", c.script);
    std::vector<std::string> args{"--script", (runner.Dir() / "s.txt").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const GameRun run = runner.Run(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.expectInOutput), std::string::npos) << run.output;
}

// The rows cover 0 for a script that ran to its end or quit, 2 for one refused before it starts, 3
// for the time limit and 4 for a step that could not be done. The two until_event rows differ in
// the line before the until: straight after the tap the event still counts, but after a wait of 1
// it is too old. In quit_ends_early the wait of 500 is far beyond the limit of 10, so a quit that
// did nothing would end with 3 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptOutcome,
    testing::Values(
        ScriptCase{"tap_on_nothing", "until view MainView\ntap ButtonMoon\n", {}, 4, "script line 2 \"tap ButtonMoon\""},
        ScriptCase{
            "tap_in_the_first_frame_a_screen_is_seen", "until view MainView\ntap ButtonStart\nuntil event Level Start 1\n", {}, 0, ""},
        ScriptCase{
            "tap_on_a_hidden_control", "until view MainView\ntap Choice0\n", {}, 0, "\"Choice0\" is hidden: the tap does nothing"},
        ScriptCase{"until_runs_out", "until view VictoryPopup 2\n", {}, 4, "\"VictoryPopup\" was not shown within"},
        ScriptCase{"choice_while_closed", "until view MainView\ntap-choice 1\n", {}, 4, "no choice 1 is open"},
        ScriptCase{"time_limit", "wait 30\n", {"--max-seconds", "2"}, 3, "stopped at 2 s of game time with the script unfinished"},
        // The parser's rules are checked in ScriptTest; this is the refusal reaching the exit code.
        ScriptCase{"malformed", "wait soon\n", {}, 2, "script line 1 \"wait soon\""},
        // Level Start came with the tap, two lines before the until: it is not seen again.
        ScriptCase{"until_event_sees_no_older_line",
                   "until view MainView\ntap ButtonStart\nwait 1\nuntil event Level Start 1\n",
                   {},
                   4,
                   "no event \"Level Start\" within"},
        ScriptCase{"until_event_sees_the_line_before", "until view MainView\ntap ButtonStart\nuntil event Level Start 0\n", {}, 0, ""},
        ScriptCase{"quit_ends_early", "wait 1\nquit\nwait 500\n", {"--max-seconds", "10"}, 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

} // namespace
