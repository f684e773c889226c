// The committed scene and prefabs are what the stage generator writes today.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/TempContent.h"
#include "tests/match/GameRun.h"

#ifndef RUNWAY_STAGE_GENERATOR
#error "RUNWAY_STAGE_GENERATOR names the stage generator"
#endif

namespace fs = std::filesystem;

namespace {

// Runs the stage generator as a child process into a temporary folder and judges it by exit code,
// output and the files it leaves. One test feeds it the committed content and expects the same set
// of scene and prefab files with the same bytes. The other copies the inputs, replaces one file
// with broken text and expects a refusal that names the culprit. Generate is the common step, and
// the committed content is only read.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every file under the given folders of root, by its path relative to root.
std::set<std::string> FilesUnder(const fs::path& root, std::initializer_list<const char*> folders) {
    // A sorted set of relative paths, so two trees under different roots compare directly,
    // whatever order the file system lists them in.
    std::set<std::string> files;
    for (const char* folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Folds stderr into stdout, so the error text can be searched in run.output.
GameRun Generate(const fs::path& content, const fs::path& out) {
    return RunCommand(ShellQuote(RUNWAY_STAGE_GENERATOR) + " --content " + ShellQuote(content.string()) + " --out " +
                          ShellQuote(out.string()) + " 2>&1",
                      out / "none", out / "none");
}

// The generator's inputs, copied so a test can break them.
void CopyInputs(const fs::path& to) {
    // The folders are created first because the nested ones, such as data/Level, need their parent
    // to exist before the copy.
    for (const char* folder : {"data/Level", "data/ResLib", "stage", "wardrobe"}) {
        fs::create_directories(to / folder);
        fs::copy(fs::path(RUNWAY_CONTENT_DIR) / folder, to / folder, fs::copy_options::recursive);
    }
}

} // namespace

TEST(StageGenerator, WritesExactlyTheCommittedSceneAndPrefabs) {
    TempContent out;
    const GameRun run = Generate(RUNWAY_CONTENT_DIR, out.Root());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const fs::path committed = RUNWAY_CONTENT_DIR;
    const auto written = FilesUnder(out.Root(), {"scenes", "prefabs"});
    EXPECT_EQ(written, FilesUnder(committed, {"scenes", "prefabs"}))
        << "a committed scene or prefab the generator no longer writes, or one it writes that is not committed";
    for (const std::string& file : written) {
        const std::string made = ReadAll(out.Root() / file), kept = ReadAll(committed / file);
        // Bytes decide; JSON is parsed only to explain a mismatch. The diff runs from the
        // committed text to the new one, and it is empty when both hold the same values but differ
        // in spacing or key order.
        if (made == kept) continue;
        // Name the first place they part, to say what to regenerate or port.
        const auto patch = nlohmann::json::diff(nlohmann::json::parse(kept), nlohmann::json::parse(made));
        ADD_FAILURE() << "content/" << file << " is not what tools/stage writes (run make-stage and commit); "
                      << (patch.empty() ? "only the layout differs" : "first difference: " + patch.front().dump());
    }
}

TEST(StageGenerator, BrokenInputNamesTheFileAndEntry) {
    // `text` replaces the whole of `file`, and `expected` is a part of the message the generator
    // must print.
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a catalogue piece without a look", "wardrobe/looks.json", "{}", "looks.json: no look for default_top"},
        {"a file that is not JSON", "stage/env_items.json", "[{", "env_items.json"},
        {"an environment item of no known shape", "stage/env_items.json",
         R"([{"name": "odd", "shape": "teapot", "color": [1, 1, 1], "accent": [1, 1, 1]}])", "env item odd: unknown shape teapot"},
        {"an environment item without its colour", "stage/env_items.json",
         R"([{"name": "odd", "shape": "palm", "accent": [1, 1, 1]}])",
         "stage/env_items.json: [json.exception.out_of_range.403] key 'color' not found"},
    };
    for (const Case& c : cases) {
        // Fresh folders for each case, so one broken file cannot affect the next case or leave
        // output behind for it.
        TempContent content, out;
        CopyInputs(content.Root());
        // Must follow CopyInputs, which lays down the good version that this one replaces.
        content.Write(c.file, c.text);
        const GameRun run = Generate(content.Root(), out.Root());
        // Exactly 2, not just any failure: a crash or another exit code fails the case as well.
        EXPECT_EQ(run.exitCode, 2) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.name << "\n" << run.output;
        // The scene's absence shows that the generator stopped before writing it, rather than
        // leaving a scene built from bad input.
        EXPECT_FALSE(fs::exists(out.Root() / "scenes/Main.json")) << c.name << ": nothing is written from broken input";
    }
}
