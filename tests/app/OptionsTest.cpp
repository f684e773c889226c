// The game binary's flags, parsed in process: one row per case.
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/RunFiles.h"

namespace {

// Splits the line at whitespace and hands it to ParseOptions as main would, with the program name
// as the first word. An argument in a row therefore cannot contain a space, and an empty line
// means no flags at all.
std::optional<Options> Parse(const std::string& line, std::string& error) {
    std::vector<std::string> words{"runway-duel"};
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    // The pointers are taken only once words is complete: another push_back could move the strings
    // and leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// One command line that must be refused. Several rows sit just past a limit: 18446744073709551616
// is one more than the largest 64-bit unsigned value, and 1e400 is beyond the range of a double.
struct Refused {
    const char* args;
    const char* error; // a part of the message
};

// Add a row per refused command line; the error names the flag and what it takes.
const Refused kRefused[] = {
    {"--window 540x1e10", "--window takes a size WIDTHxHEIGHT from 64x64 up to 8192x8192, not \"540x1e10\""},
    {"--window 540", "--window takes a size"},
    {"--window 32x960", "--window takes a size"},
    {"--window 540.5x960", "--window takes a size"},
    {"--window nanxnan", "--window takes a size"},
    {"--headless --window 180x320", "--window needs a window"},
    {"--headless --screenshot-dir d", "--screenshot-dir needs a window"},
    {"--headless --exit-after-first-frame", "--exit-after-first-frame needs a window"},
    {"--autoplay none --matches 1e10", "--matches takes a whole number from 1 to 2147483647, not \"1e10\""},
    {"--autoplay none --matches 0", "--matches takes a whole number"},
    {"--autoplay none --matches 2.5", "--matches takes a whole number"},
    {"--autoplay none --matches -inf", "--matches"},
    {"--matches 2", "--matches counts the matches the bot plays: it needs --autoplay"},
    {"--max-seconds inf", "--max-seconds takes a finite, positive number of seconds, not \"inf\""},
    {"--max-seconds 1e400", "--max-seconds takes a finite, positive number of seconds, not \"1e400\""},
    {"--max-seconds nan", "--max-seconds takes a finite"},
    {"--max-seconds 0", "--max-seconds takes a finite"},
    {"--max-seconds soon", "--max-seconds takes a finite"},
    {"--seed -4", "--seed takes a whole number"},
    {"--seed 18446744073709551616", "--seed takes a whole number from 0 to 18446744073709551615"},
    {"--seed 5x", "--seed takes a whole number"},
    {"--frobnicate", "unknown flag --frobnicate"},
    {"stray", "unknown flag stray"},
    {"--state", "--state needs a value"},
    {"--autoplay sometimes", "--autoplay takes correct, wrong, random or none, not \"sometimes\""},
    {"--romance kiss", "--romance is a choice the bot makes: it needs --autoplay"},
    {"--fitting first", "--fitting is a choice the bot makes: it needs --autoplay"},
    {"--autoplay none --claim twice", "--claim takes single or multiple"},
    {"--autoplay none --unlock steal", "--unlock takes pay, free or lose"},
    {"--autoplay wrong --fitting sometimes", "--fitting takes first or none"},
    {"--autoplay none --romance hugs", "--romance takes proposal, hug, kiss or wait"},
    {"--script s.txt --autoplay none", "--script and --autoplay cannot be used together"},
};

// Uses EXPECT throughout, so one failing row does not hide the rest.
TEST(Options, RefusedFlagsSayWhy) {
    for (const Refused& row : kRefused) {
        std::string error;
        EXPECT_FALSE(Parse(row.args, error)) << row.args;
        // The row's text is searched for inside the message, so a row may quote just the part it
        // cares about. Repeats of a message already pinned in full can stay short.
        EXPECT_NE(error.find(row.error), std::string::npos) << row.args << "\n  said: " << error;
    }
}

// One command line that must be accepted, with a predicate over the parsed result. The rows also
// pin less obvious rules: a repeated flag takes its last value, "1e3" counts as the whole number
// 1000, "--flag=value" works like two words, and --help is accepted even after a bad value.
struct Taken {
    const char* args;
    std::function<bool(const Options&)> holds;
};

// Add a row per accepted command line with what it sets.
const Taken kTaken[] = {
    {"", [](const Options& o) { return !o.headless && o.matches == 0 && o.romance == "proposal" && !o.save.empty(); }},
    {"--window 8192x64", [](const Options& o) { return o.windowWidth == 8192 && o.windowHeight == 64; }},
    {"--autoplay correct --matches 2147483647", [](const Options& o) { return o.matches == 2147483647; }},
    {"--autoplay correct --matches 1e3", [](const Options& o) { return o.matches == 1000; }},
    {"--seed 18446744073709551615", [](const Options& o) { return o.seed == 18446744073709551615ull; }},
    {"--max-seconds 1e300", [](const Options& o) { return o.maxSeconds == 1e300; }},
    {"--max-seconds 1 --max-seconds 2", [](const Options& o) { return o.maxSeconds == 2.0; }},
    {"--max-seconds=0.5 --headless --headless", [](const Options& o) { return o.maxSeconds == 0.5 && o.headless; }},
    {"--autoplay random --romance wait --claim multiple",
     [](const Options& o) { return o.romance == "wait" && o.claim == "multiple"; }},
    {"--autoplay random --unlock lose --fitting first", [](const Options& o) { return o.unlock == "lose" && o.fitting == "first"; }},
    {"--ads fill --ads-log a.jsonl --save s.db",
     [](const Options& o) { return o.ads == "fill" && o.adsLog == "a.jsonl" && o.save == "s.db"; }},
    {"--screenshot-dir shots --exit-after-first-frame",
     [](const Options& o) { return o.screenshotDir == "shots" && o.exitAfterFirstFrame; }},
    {"--max-seconds soon --help", [](const Options& o) { return o.help; }},
    {"-h", [](const Options& o) { return o.help; }},
};

TEST(Options, TakenFlagsSetTheirFields) {
    for (const Taken& row : kTaken) {
        std::string error;
        const auto options = Parse(row.args, error);
        // ASSERT, because the next check dereferences the result. The first refused row therefore
        // ends the test, with the parser's message shown.
        ASSERT_TRUE(options) << row.args << ": " << error;
        EXPECT_TRUE(row.holds(*options)) << row.args;
    }
}

// The README's flag table, as `--flag VALUE` pairs in its order.
std::vector<FlagName> ReadmeFlags() {
    // The README is expected beside the content folder. If it cannot be opened, the loop reads
    // nothing and the list comes back empty, which the caller asserts against.
    std::ifstream in(std::filesystem::path(RUNWAY_CONTENT_DIR).parent_path() / "README.md");
    std::vector<FlagName> flags;
    bool inTable = false;
    // Group one is the flag and group two whatever follows it inside the backticks: a cell holding
    // `--seed N` gives "--seed" and "N", and a flag without a value gives an empty second group.
    // The table's dashed separator line has no backticks and so is not matched.
    const std::regex row(R"(^\| `(--[a-z-]+) ?([^`]*)` \|)");
    for (std::string line; std::getline(in, line);) {
        // Rows count only between this exact header line and the next blank line, so changing the
        // header's wording empties the list.
        if (line == "| flag | meaning |") inTable = true;
        else if (inTable && line.empty()) break;
        std::smatch m;
        // A pipe inside a Markdown table cell is written with a backslash, which is dropped here:
        // "first\|none" becomes "first|none", the form the parser's list is compared in.
        if (inTable && std::regex_search(line, m, row))
            flags.push_back({m[1], std::regex_replace(m[2].str(), std::regex(R"(\\\|)"), "|")});
    }
    return flags;
}

// Keeps three descriptions of the flags in step: the parser's list, the README table and the usage
// text. The README must agree in order, flag and value; the usage text needs only to contain each
// flag's name.
TEST(Options, TheReadmeTableAndTheUsageNameEveryFlagAsTheParserDoes) {
    const std::vector<FlagName> flags = FlagNames();
    const std::vector<FlagName> readme = ReadmeFlags();
    ASSERT_FALSE(readme.empty()) << "no flag table in the README";
    EXPECT_EQ(readme.size(), flags.size());
    // Stops at the shorter list, so a missing row is reported by the size check above without
    // reading past the end here. One row missing in the middle also makes the rows after it
    // differ.
    for (size_t i = 0; i < std::min(readme.size(), flags.size()); ++i)
        EXPECT_EQ(readme[i], flags[i]) << "README row " << i << ": " << readme[i].flag << " " << readme[i].value
                                       << ", the parser's: " << flags[i].flag << " " << flags[i].value;
    const std::string usage = UsageText();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(usage.rfind("usage: runway-duel", 0), 0u) << usage;
    for (const FlagName& f : flags) EXPECT_NE(usage.find(f.flag), std::string::npos) << f.flag;
    EXPECT_NE(usage.find("3600 s"), std::string::npos) << "the time cap of driven runs";
}

// Covers both halves of the message: where the limit came from and what was left unfinished.
// Without --max-seconds an autoplayed run reports 3600 s and how to change it; with an explicit
// limit of 2 a scripted run reports just that limit and the script.
TEST(Options, TheTimeCapSaysWhichLimitEndedTheRun) {
    Options capped;
    capped.autoplay = "none";
    EXPECT_EQ(GameSession(capped).TimeLimitMessage(),
              "stopped at 3600 s of game time with the bot's matches unfinished (the limit of a scripted or "
              "autoplayed run; --max-seconds sets another)");
    Options limited;
    limited.scriptFile = "s.txt";
    limited.maxSeconds = 2;
    EXPECT_EQ(GameSession(limited).TimeLimitMessage(), "stopped at 2 s of game time with the script unfinished");
}

// Gives each test a scratch folder holding one ordinary file, "plain", and deletes the folder with
// its contents afterwards.
class RunFiles : public testing::Test {
protected:
    void SetUp() override {
        // The fixture's address is part of the name, so two fixtures alive at once in a process
        // get different folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("runway-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        // Serves two purposes: as a file where a folder would be needed, and as an existing output
        // whose text must survive. The temporary stream closes at the end of the statement, so the
        // "x" is on disk before the test body starts.
        std::ofstream(dir_ / "plain") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // An empty argument gives the folder itself with a trailing separator, which tests use as a
    // path that is not a file.
    std::string At(const std::string& relative) const { return (dir_ / relative).string(); }
    std::filesystem::path dir_;
};

TEST_F(RunFiles, EveryUnwritableOutputIsNamedWithItsFlag) {
    // "plain" is a file, so nothing can be created beneath it.
    const std::string underFile = At("plain/out.json"); // a folder that cannot be made
    struct Row {
        std::function<void(Options&)> set;
        std::string expect;
    };
    const Row rows[] = {
        {[&](Options& o) { o.eventsFile = underFile; }, "--events: cannot write " + underFile},
        {[&](Options& o) { o.logFile = underFile; }, "--log: cannot write " + underFile},
        {[&](Options& o) { o.stateFile = At(""); }, "--state: cannot write " + At("") + ": Is a directory"},
        {[&](Options& o) { o.adsLog = underFile; }, "--ads-log: cannot write " + underFile},
        {[&](Options& o) { o.screenshotDir = At("plain"); }, "--screenshot-dir: cannot write screenshots into " + At("plain")},
    };
    // Each row starts from fresh options and sets one output, so the flag named in the message can
    // only come from that row. Just the beginning is compared, which leaves room for a reason
    // after the path.
    for (const Row& row : rows) {
        Options o;
        row.set(o);
        EXPECT_EQ(UnwritableOutput(o).rfind(row.expect, 0), 0u) << UnwritableOutput(o);
    }
}

// Checks that probing the outputs has no lasting effect on files: a new one does not remain and an
// old one is not truncated. Folders are different, since missing ones are created and kept.
TEST_F(RunFiles, WritableOutputsAreCheckedWithoutATrace) {
    Options o;
    o.eventsFile = At("new/folder/events.jsonl"); // folders that do not exist yet are made
    o.stateFile = At("plain");
    o.screenshotDir = At("shots");
    EXPECT_EQ(UnwritableOutput(o), "");
    EXPECT_FALSE(std::filesystem::exists(o.eventsFile)) << "the check leaves no empty file behind";
    std::ifstream plain(o.stateFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), {}), "x") << "an existing file keeps its text";
    // is_empty throws for a path that does not exist, so this also shows that the folder was made.
    EXPECT_TRUE(std::filesystem::is_empty(o.screenshotDir));
}

TEST_F(RunFiles, InputsAreReadUpToTheirLimit) {
    // 1025 bytes is one over 1 KiB, so the same file fits a limit of 1025 and fails one of 1024.
    // The limit itself is still allowed.
    std::ofstream(At("script.txt")) << std::string(1025, 'w');
    EXPECT_EQ(ReadRunInput(At("script.txt"), 1025, "the script").size(), 1025u);
    // Turns the outcome into text: the exception's message, or "read" when nothing was thrown, so
    // an input wrongly accepted shows up as a plain mismatch. Another exception type is not caught
    // and fails the test.
    const auto refused = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(refused([&] { ReadRunInput(At("script.txt"), 1024, "the script"); }),
              "the script " + At("script.txt") + " is longer than 1 KiB");
    // /dev/zero never ends, so this passes only if reading stops by itself once the limit is
    // exceeded.
    EXPECT_EQ(refused([&] { ReadRunInput("/dev/zero", kMaxScriptBytes, "the script"); }),
              "the script /dev/zero is longer than 1024 KiB");
    EXPECT_EQ(refused([&] { ReadRunInput(At(""), kMaxScriptBytes, "the script"); }),
              "the script " + At("") + " is a folder, not a file");
    EXPECT_EQ(refused([&] { LoadAdProfile(At("missing.json")); }), "cannot read the ad profile " + At("missing.json"));
    // The padding is spaces between tokens, so the text is still valid JSON and its length is the
    // only ground for refusal. The spaces alone already fill the limit, and the rest pushes it
    // over.
    std::ofstream(At("big.json")) << "{\"init\": {\"result\": \"ok\"}" << std::string(kMaxAdProfileBytes, ' ') << "}";
    EXPECT_EQ(refused([&] { LoadAdProfile(At("big.json")); }), "the ad profile " + At("big.json") + " is longer than 64 KiB");
}

} // namespace
