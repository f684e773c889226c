// The lower folders import nothing above them; the managers of flow, stage and ui may call one
// another, but the foundation, the catalogue and the engine must stay usable without them, and
// nothing below game/content and the component registry includes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    std::vector<std::string> mayInclude; // prefixes of the quoted includes of the project it may use
};

// Every quoted include of files under `folder` that starts with "engine/", "game/" or "app/" and
// with none of the allowed prefixes, as "file:line: include".
std::vector<std::string> UpwardIncludes(const Layer& layer) {
    const fs::path root = fs::path(RUNWAY_CONTENT_DIR).parent_path();
    static const std::regex include(R"re(^\s*#\s*include\s*"((engine|game|app)/[^"]*)")re");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[1];
            bool allowed = false;
            for (const auto& prefix : layer.mayInclude) allowed |= target.starts_with(prefix);
            if (!allowed)
                found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + ": " +
                                target);
        }
    }
    return found;
}

TEST(LayeringTest, LowerFoldersIncludeNothingAboveThem) {
    const std::vector<std::string> subsystems = {"engine/", "game/foundation/", "game/wardrobe/", "game/flow/",
                                                 "game/stage/",      "game/ui/",       "game/monetization/"};
    const std::vector<Layer> layers = {
        {"engine", {"engine/"}},
        // The frame steps the tweens without core knowing their type.
        {"engine/core", {"engine/core/"}},
        {"engine/tween", {"engine/core/", "engine/tween/"}},
        {"game/foundation", {"engine/", "game/foundation/"}},
        {"game/wardrobe", {"engine/", "game/foundation/", "game/wardrobe/"}},
        // The managers call one another; the start-up checks and the registry sit above them all.
        {"game/flow", subsystems},
        {"game/stage", subsystems},
        {"game/ui", subsystems},
        {"game/monetization", subsystems},
    };
    for (const auto& layer : layers) {
        for (const auto& upward : UpwardIncludes(layer)) ADD_FAILURE() << upward;
    }
}

} // namespace
