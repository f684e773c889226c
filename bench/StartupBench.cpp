// Start-up of the windowed game against a bare SDL2 + GL ES program, both under SDL's offscreen
// video driver: time from launch to the first presented frame, peak memory, each as a ratio
// game/bare from the same iterations, and the draw calls of the game's frames. Then the peak
// memory of one whole windowed match (autoplayed, won, to the punishment screen) against the same
// bare program, and the match's longest frame.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace {

constexpr const char* kMarker = "first frame presented";

struct Launch {
    int exitCode = -1;
    double firstFrameMs = -1; // launch to the marker line, as this process saw it
    double maxRssMiB = 0;
    std::string output;
};

std::vector<std::string> OffscreenEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy"); // the same audio work on every machine, and no noise
    return env;
}

Launch Run(const std::vector<std::string>& args) {
    Launch launch;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return launch;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = OffscreenEnvironment();
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return launch;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        launch.output.append(buffer, static_cast<size_t>(n));
        if (launch.firstFrameMs < 0 && launch.output.find(kMarker) != std::string::npos)
            launch.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    launch.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    launch.maxRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux reports KiB
    return launch;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// From the lines a windowed run logs at its end: "longest frame N ms", and "after the warm-up,
// F frames: median M ms, p95 P ms, longest N ms" for the frames once the renderer is prepared.
double NumberAfter(const std::string& output, const std::string& marker, size_t from = 0) {
    const size_t at = output.find(marker, from);
    return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + marker.size());
}
double LongestFrameMs(const std::string& output) { return NumberAfter(output, "longest frame "); }
double LongestSteadyFrameMs(const std::string& output) {
    const size_t at = output.find("after the warm-up, ");
    return at == std::string::npos ? -1.0 : NumberAfter(output, "longest ", at);
}

int DrawCallsIn(const std::filesystem::path& stateFile) {
    std::ifstream in(stateFile);
    const auto state = nlohmann::json::parse(in, nullptr, false);
    return state.is_object() && state.contains("drawCalls") ? state["drawCalls"].get<int>() : -1;
}

void StartupGameVsBare(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("runway-startup-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::string save = (dir / "save.db").string();
    const std::string stateFile = (dir / "state.json").string();
    const std::vector<std::string> game{RUNWAY_BINARY, "--content", RUNWAY_CONTENT_DIR, "--save",
                                        save,          "--state",   stateFile,          "--exit-after-first-frame"};
    const std::vector<std::string> bare{RUNWAY_BARE_BINARY};

    std::vector<double> gameMs, bareMs, gameRss, bareRss;
    int firstFrameDrawCalls = -1;
    for (auto _ : state) {
        std::filesystem::remove(save); // every launch is a first start on a fresh save
        const Launch g = Run(game);
        const Launch b = Run(bare);
        if (g.exitCode != 0 || g.firstFrameMs < 0 || b.exitCode != 0 || b.firstFrameMs < 0) {
            state.SkipWithError(("a launch failed: game " + std::to_string(g.exitCode) + ": " + g.output + "\nbare " +
                                 std::to_string(b.exitCode) + ": " + b.output)
                                    .c_str());
            break;
        }
        state.SetIterationTime(g.firstFrameMs / 1000.0);
        gameMs.push_back(g.firstFrameMs);
        bareMs.push_back(b.firstFrameMs);
        gameRss.push_back(g.maxRssMiB);
        bareRss.push_back(b.maxRssMiB);
        firstFrameDrawCalls = DrawCallsIn(stateFile);
    }

    // A frame of the match itself: the HUD up and the girls on the runway.
    const auto script = dir / "to-the-runway.txt";
    std::ofstream(script) << "until view MainView 10\nwait 0.5\ntap ButtonStart\nuntil view GamingView 5\nwait 3\nquit\n";
    std::filesystem::remove(save);
    const Launch match = Run({RUNWAY_BINARY, "--content", RUNWAY_CONTENT_DIR, "--save", save, "--state", stateFile, "--script",
                              script.string(), "--seed", "5"});
    const int matchDrawCalls = match.exitCode == 0 ? DrawCallsIn(stateFile) : -1;

    std::filesystem::remove(save);
    const Launch whole = Run(
        {RUNWAY_BINARY, "--content", RUNWAY_CONTENT_DIR, "--save", save, "--autoplay", "correct", "--matches", "1", "--seed", "3"});
    const Launch bareAfter = Run(bare);
    if (whole.exitCode != 0 || bareAfter.exitCode != 0) {
        state.SkipWithError(("the whole match failed: " + std::to_string(whole.exitCode) + ": " + whole.output).c_str());
    } else {
        state.counters["match_peak_MiB"] = whole.maxRssMiB;
        state.counters["match_memory_ratio"] = whole.maxRssMiB / bareAfter.maxRssMiB;
        state.counters["match_longest_frame_ms"] = LongestFrameMs(whole.output);
        state.counters["match_longest_frame_after_warm_up_ms"] = LongestSteadyFrameMs(whole.output);
    }

    const double gameMedian = Median(gameMs), bareMedian = Median(bareMs);
    const double gameRssMedian = Median(gameRss), bareRssMedian = Median(bareRss);
    state.counters["game_first_frame_ms"] = gameMedian;
    state.counters["bare_first_frame_ms"] = bareMedian;
    state.counters["startup_ratio"] = bareMedian > 0 ? gameMedian / bareMedian : 0;
    state.counters["game_peak_MiB"] = gameRssMedian;
    state.counters["bare_peak_MiB"] = bareRssMedian;
    state.counters["memory_ratio"] = bareRssMedian > 0 ? gameRssMedian / bareRssMedian : 0;
    state.counters["draw_calls_first_frame"] = firstFrameDrawCalls;
    state.counters["draw_calls_in_match"] = matchDrawCalls;
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(StartupGameVsBare)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
