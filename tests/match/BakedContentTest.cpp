// The start from baked content: the game plays exactly as it did from the JSON (runs recorded
// before the content was baked), and a baked file that is damaged, missing or older than its
// JSON stops the start naming it.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ContentLoad.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/ContentError.h"
#include "tests/game/TempContent.h"
#include "tests/match/GameRun.h"

namespace {

using testing::HasSubstr;

// Each recorded run is a pair of files in this folder, named after the run: "lost.events.jsonl"
// with the events and "lost.state.json" with the end state. The path climbs out of the content
// folder with "..", so the two folders must keep their places relative to each other.
const std::filesystem::path kRecorded = std::filesystem::path(RUNWAY_CONTENT_DIR) / "../tests/match/seeded-runs";

// Binary mode keeps the bytes as they lie on disk, which the halved copy below depends on. A file
// that cannot be opened gives an empty string, not an error, so a missing recording shows up as a
// JSON parse failure or an empty event list.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct SeededRun {
    const char* name;
    std::vector<std::string> flags;
};

// GoogleTest finds this overload by the argument's type and prints the run's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const SeededRun& run, std::ostream* out) { *out << run.name; }

class FromBakedContent : public testing::TestWithParam<SeededRun> {};

// Plays the binary once per run with the baked file and compares the outcome with the recording.
// Seed 42 is shared by the three runs; what differs is the flags added after it.
TEST_P(FromBakedContent, PlaysTheRecordedRunOfTheJsonStart) {
    GameRunner runner;
    std::vector<std::string> args{"--baked", RUNWAY_BAKED_FILE, "--seed", "42"};
    args.insert(args.end(), GetParam().flags.begin(), GetParam().flags.end());
    const GameRun run = runner.Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> recorded;
    std::istringstream lines(ReadAll(kRecorded / (std::string(GetParam().name) + ".events.jsonl")));
    // One JSON value stands on each line, and a blank line would throw in parse.
    for (std::string line; std::getline(lines, line);) recorded.push_back(nlohmann::json::parse(line));
    // Whole lists are compared, so an extra, missing or reordered event fails as surely as a
    // changed value.
    EXPECT_EQ(run.events, recorded);
    EXPECT_EQ(run.state, nlohmann::json::parse(ReadAll(kRecorded / (std::string(GetParam().name) + ".state.json"))));
}

// The run's name becomes the test's suffix and also picks the recording, so renaming a run means
// renaming its two files.
INSTANTIATE_TEST_SUITE_P(Runs, FromBakedContent,
                         testing::Values(SeededRun{"lost", {"--autoplay", "wrong", "--matches", "1"}},
                                         SeededRun{"won",
                                                   {"--autoplay", "correct", "--matches", "1", "--ads", "fill", "--romance", "hug",
                                                    "--claim", "multiple"}},
                                         SeededRun{"random", {"--autoplay", "random", "--matches", "3", "--ads", "fill"}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BakedStart, ADamagedFileStopsTheBinaryWithTheContentExitCode) {
    GameRunner runner;
    const std::string bytes = ReadAll(RUNWAY_BAKED_FILE);
    const auto damaged = runner.Dir() / "damaged.baked";
    // The front half survives, so the file still opens and begins as it should; only its length
    // gives it away.
    runner.WriteFile(damaged, bytes.substr(0, bytes.size() / 2));
    const GameRun run = runner.Run({"--baked", damaged.string(), "--autoplay", "wrong", "--matches", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(damaged.string() + ": (file): is cut short"));
    EXPECT_TRUE(run.events.empty());
}

// The spoil step is a plain function pointer, so the lambdas in the cases must capture nothing and
// get the folder and the baked path as arguments.
struct RefusedCase {
    const char* what;
    void (*spoil)(const TempContent& content, const std::filesystem::path& baked);
    const char* rule;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

class RefusedBakedFile : public testing::TestWithParam<RefusedCase> {};

// Bakes a good file, lets the case spoil the file or the content behind it, then asks for it
// through a fresh AssetDB, as a new start would.
TEST_P(RefusedBakedFile, IsNamedBeforeAnythingLoads) {
    TempContent content;
    content.Write("data/Level/level01.json", R"({"theme": "Beach"})");
    const auto baked = content.Root() / "content.baked";
    {
        engine::AssetDB assets(content.Root());
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the case touches it.
        std::ofstream(baked, std::ios::binary) << engine::BakeContentFolder(assets);
    }
    GetParam().spoil(content, baked);
    engine::AssetDB assets(content.Root());
    try {
        // The call and get() both stand inside the try, so a refusal raised by either is caught.
        // FAIL() is reached only when neither throws.
        UseBakedContent(assets, baked).get();
        FAIL() << "used";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), baked.string());
        EXPECT_THAT(e.Rule(), HasSubstr(GetParam().rule));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBakedFile,
    testing::Values(RefusedCase{"its_JSON_changed",
                                [](const TempContent& c, const auto&) { c.Write("data/Level/level01.json", R"({"theme": "Snow"})"); },
                                "older than the JSON"},
                    RefusedCase{"a_JSON_file_added",
                                [](const TempContent& c, const auto&) { c.Write("prefabs/ui/New.json", R"({"name": "New"})"); },
                                "older than the JSON"},
                    RefusedCase{"missing", [](const TempContent&, const auto& baked) { std::filesystem::remove(baked); },
                                "no such file"},
                    RefusedCase{"a_folder_in_its_place",
                                [](const TempContent&, const auto& baked) {
                                    // The file has to go first: create_directory does not replace
                                    // a file of the same name.
                                    std::filesystem::remove(baked);
                                    std::filesystem::create_directory(baked);
                                },
                                "is a folder"}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

} // namespace
