// How many game seconds one wall second simulates in a headless whole match, played by the
// autoplay bot through the input layer on the real content.
#include <chrono>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

void HeadlessMatch(benchmark::State& state, const char* autoplay) {
    const auto dir = std::filesystem::temp_directory_path() / ("runway-bench-" + std::to_string(std::random_device{}()));
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        Options options;
        options.headless = true;
        options.content = RUNWAY_CONTENT_DIR;
        options.save = (dir / "save.db").string();
        options.autoplay = autoplay;
        options.matches = 1;
        options.seed = 7;
        GameSession session(options);
        engine::Log::SetStderrLevel(engine::LogLevel::Error); // each session starts at the default level
        session.Boot();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(session.RunHeadless());
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine::Time::time;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(dir);
}

void BM_HeadlessMatchWin(benchmark::State& state) { HeadlessMatch(state, "correct"); }
void BM_HeadlessMatchLoss(benchmark::State& state) { HeadlessMatch(state, "none"); }

BENCHMARK(BM_HeadlessMatchWin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessMatchLoss)->Unit(benchmark::kMillisecond);

} // namespace
