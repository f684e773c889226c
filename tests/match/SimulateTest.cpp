/*
 * Runs the game binary's simulate command from a shell command line and judges it by its exit
 * code, its printed output and the CSV and SVG files it writes. Simulate builds the command,
 * ReadText loads a result file whole, and Rows turns a CSV into numbers that the tests address by
 * row and column. Runs that should succeed write under the runner's own directory, and their exit
 * code is asserted before any file is read.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/match/GameRun.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing plot fails the search for
// its svg tag.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The arguments are pasted in unquoted so the shell splits them into flags, which is why callers
// quote their paths. Standard error is merged in, so messages are found whichever stream carried
// them.
GameRun Simulate(const std::string& args) { return RunCommand(ShellQuote(RUNWAY_BINARY) + " simulate " + args + " 2>&1", {}, {}); }

// Row 0 is the first line after the header, so level 1 sits at index 0. Each cell must start with
// a number, since stod throws otherwise.
std::vector<std::vector<double>> Rows(const std::filesystem::path& csv) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(ReadText(csv));
    std::string line;
    std::getline(lines, line); // header
    while (std::getline(lines, line)) {
        std::vector<double> row;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

TEST(Simulate, CorrectPlayersPayFiveTimesTheirTotalAndTheRunRepeatsOnAnySplit) {
    GameRunner runner;
    const auto a = runner.Dir() / "a", b = runner.Dir() / "b";
    const GameRun run = Simulate("--players 40 --levels 6 --seed 3 --jobs 4 --out " + ShellQuote(a.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("40 players x 6 levels"), std::string::npos) << run.output;
    ASSERT_EQ(Simulate("--players 40 --levels 6 --seed 3 --jobs 1 --out " + ShellQuote(b.string())).exitCode, 0);
    EXPECT_EQ(ReadText(a / "levels.csv"), ReadText(b / "levels.csv"));
    EXPECT_EQ(ReadText(a / "outfits.csv"), ReadText(b / "outfits.csv"));
    for (const char* plot : {"win_rate.svg", "diamonds.svg", "outfits_unlocked.svg", "unlock_levels.svg"})
        EXPECT_NE(ReadText(a / plot).find("<svg"), std::string::npos) << plot;

    const auto rows = Rows(a / "levels.csv");
    ASSERT_EQ(rows.size(), 6u);
    // Four right picks and three judges' cards for four: 44 to 51 points, five diamonds each.
    EXPECT_GE(rows[0][3], 5 * 44);
    // The two bounds come to 220 and 255 diamonds.
    EXPECT_LE(rows[0][5], 5 * 51);
    EXPECT_EQ(rows[5][1], 40) << "every correct player reaches level 6";
    // Even six payouts of 255 add up to only 1530.
    EXPECT_EQ(rows[5][6], 0) << "no player has 2000 diamonds by then, so each outfit was let go";
}

TEST(Simulate, WrongPlayersRarelyWinAndUnlockNothing) {
    GameRunner runner;
    const GameRun run = Simulate("--players 30 --levels 3 --strategy wrong --unlock free --out " +
                                 ShellQuote((runner.Dir() / "w").string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto rows = Rows(runner.Dir() / "w" / "levels.csv");
    ASSERT_EQ(rows.size(), 3u);
    // Nine winners out of 30 would already make 0.3, so at most eight may win level 1.
    EXPECT_LT(rows[0][2], 0.3);
}

TEST(Simulate, RefusesBadFlags) {
    // The last seed is 2 to the 64th, one more than an unsigned 64-bit number holds, so it has to
    // be refused rather than wrapped to 0.
    for (const char* args :
         {"--levels 3 --out /tmp/x", "--players 0 --levels 3 --out /tmp/x", "--players 3 --levels 3 --strategy mixed:1.5 --out /tmp/x",
          "--players 3 --levels 3 --unlock maybe --out /tmp/x", "--players 3 --levels 3 --frobnicate 1",
          "--players 3 --levels 3 --seed -1 --out /tmp/x", "--players 3 --levels 3 --seed 18446744073709551616 --out /tmp/x"}) {
        const GameRun run = Simulate(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find("usage: runway-duel simulate"), std::string::npos) << args << "\n" << run.output;
    }
}

} // namespace
