#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ContentLoad.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/RunFiles.h"
#ifdef RUNWAY_WINDOWED
#include "app/WindowedRun.h"
#else
#include "app/CheckContentCommand.h"
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif
#include "app/simulate/SimulateCommand.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"

#ifndef RUNWAY_DEFAULT_CONTENT
#define RUNWAY_DEFAULT_CONTENT "content"
#endif
#ifndef RUNWAY_DEFAULT_BAKED
#define RUNWAY_DEFAULT_BAKED "content.baked"
#endif

namespace {

constexpr int kExitBadInput = GameSession::kExitBadInput;

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text << '\n';
    return static_cast<bool>(out);
}

// Boots through `boot`; the exit code when the content or the script is broken.
template <class Boot>
std::optional<int> BootFails(Boot&& boot) {
    try {
        boot();
    } catch (const engine::ContentError& e) {
        std::cerr << "runway-duel: broken content: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "runway-duel: broken content: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const std::invalid_argument& e) {
        std::cerr << "runway-duel: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const std::exception& e) {
        // Whatever else stops the boot is reported, never an abort.
        std::cerr << "runway-duel: the game could not start: " << e.what() << '\n';
        return kExitBadInput;
    }
    return std::nullopt;
}

// The build bakes the checkout's content/; any other folder is read as JSON and checked, as a
// designer's edited copy is. A checkout not baked yet reads its JSON too.
std::string DefaultBaked(const std::string& content) {
    std::error_code ec;
    if (!std::filesystem::equivalent(content, RUNWAY_DEFAULT_CONTENT, ec)) return {};
    if (!std::filesystem::exists(RUNWAY_DEFAULT_BAKED, ec)) {
        engine::Log::Info(std::string("no baked content at ") + RUNWAY_DEFAULT_BAKED + ": the JSON is read and checked");
        return {};
    }
    return RUNWAY_DEFAULT_BAKED;
}

#ifndef RUNWAY_WINDOWED
// This binary links no window, GL or sound library, so that a headless start loads none of them;
// a windowed start becomes the windowed build beside it, with the same arguments.
int BecomeWindowed(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string windowed = (ec ? std::filesystem::path(argv[0]) : self).parent_path() / "runway-duel-window";
    argv[0] = const_cast<char*>(windowed.c_str());
    execv(windowed.c_str(), argv);
    std::cerr << "runway-duel: cannot start the windowed game " << windowed << ": " << std::strerror(errno)
              << " (--headless runs without a window)\n";
    return GameSession::kExitNoWindow;
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifndef RUNWAY_WINDOWED
    // Only ever started for a window, the windowed build spares its start the sound decoder's libraries.
    if (argc >= 2 && std::string(argv[1]) == "check-content") return CheckContentCommand(argc, argv, RUNWAY_DEFAULT_CONTENT);
#endif
    if (argc >= 2 && std::string(argv[1]) == "simulate") return SimulateCommand(argc, argv, RUNWAY_DEFAULT_CONTENT);
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "runway-duel: " << error << '\n' << UsageText();
        return kExitBadInput;
    }
    if (options->help) {
        std::cout << UsageText();
        return GameSession::kExitDone;
    }
    if (options->content.empty()) options->content = RUNWAY_DEFAULT_CONTENT;
    if (options->baked.empty()) options->baked = DefaultBaked(options->content);
    if (const std::string unwritable = UnwritableOutput(*options); !unwritable.empty()) {
        std::cerr << "runway-duel: " << unwritable << '\n';
        return kExitBadInput;
    }
#ifndef RUNWAY_WINDOWED
    if (!options->headless) return BecomeWindowed(argv);
#endif

    std::optional<GameSession> made;
    if (auto failed = BootFails([&] { made.emplace(*options); })) return *failed;
    GameSession& session = *made;
    int code = GameSession::kExitDone;
    std::optional<int> drawCalls;
    if (options->headless) {
        if (auto failed = BootFails([&] { session.Boot(); })) return *failed;
        code = session.RunHeadless();
    }
#ifdef RUNWAY_WINDOWED
    else {
        std::optional<WindowedRun> window;
        try {
            window.emplace(session, *options);
        } catch (const std::runtime_error& e) {
            std::cerr << "runway-duel: " << e.what() << " (--headless runs without a window)\n";
            return GameSession::kExitNoWindow;
        }
        if (auto failed = BootFails([&] { window->Boot(); })) return *failed;
        code = window->Run();
        drawCalls = window->DrawCalls();
    }
#endif
    if (code == GameSession::kExitTimeLimit) engine::Log::Warning(session.TimeLimitMessage());
    if (!options->stateFile.empty() && !WriteFile(options->stateFile, session.StateJson(drawCalls))) {
        std::cerr << "runway-duel: --state: cannot write " << options->stateFile << '\n';
        return kExitBadInput;
    }
    return code;
}
