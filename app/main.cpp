#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"

#ifndef RUNWAY_DEFAULT_CONTENT
#define RUNWAY_DEFAULT_CONTENT "content"
#endif

namespace {

constexpr int kExitBadInput = 2;

// Output files may name folders that do not exist yet.
void MakeParent(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

bool WriteFile(const std::string& path, const std::string& text) {
    MakeParent(path);
    std::ofstream out(path, std::ios::trunc);
    out << text << '\n';
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "runway-duel: " << error << '\n' << UsageText();
        return kExitBadInput;
    }
    if (options->content.empty()) options->content = RUNWAY_DEFAULT_CONTENT;
    for (const std::string* path : {&options->logFile, &options->eventsFile, &options->stateFile})
        if (!path->empty()) MakeParent(*path);
    if (!options->logFile.empty() && !engine::Log::OpenFile(options->logFile)) {
        std::cerr << "runway-duel: cannot write the log file " << options->logFile << '\n';
        return kExitBadInput;
    }
    if (!options->eventsFile.empty() && !engine::Analytics::OpenFile(options->eventsFile)) {
        std::cerr << "runway-duel: cannot write the events file " << options->eventsFile << '\n';
        return kExitBadInput;
    }
    if (options->seed) engine::Random::Seed(*options->seed);

    GameSession session(*options);
    try {
        session.Boot();
    } catch (const engine::ContentError& e) {
        std::cerr << "runway-duel: broken content: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const std::invalid_argument& e) {
        std::cerr << "runway-duel: " << e.what() << '\n';
        return kExitBadInput;
    }
    const int code = session.RunHeadless();
    if (!options->stateFile.empty() && !WriteFile(options->stateFile, session.StateJson())) {
        std::cerr << "runway-duel: cannot write the state file " << options->stateFile << '\n';
        return kExitBadInput;
    }
    return code;
}
