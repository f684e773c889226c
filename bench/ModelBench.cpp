// What the character models cost: the start's header check of all three, and reading one whole
// (check-content, and whoever loads it to draw).
#include <benchmark/benchmark.h>

#include "engine/assets/ContentReport.h"
#include "engine/model/GltfReader.h"
#include "game/stage/CharacterModels.h"

namespace {

void BM_CharacterModelsHeaderCheck(benchmark::State& state) {
    for (auto _ : state) {
        engine::ContentReport report;
        CheckCharacterModels(RUNWAY_CONTENT_DIR, report, false);
    }
}
BENCHMARK(BM_CharacterModelsHeaderCheck)->Unit(benchmark::kMicrosecond);

void BM_CharacterModelLoad(benchmark::State& state) {
    const engine::ModelRules rules = CharacterModelRules();
    const std::string file(kCharacterModels[0].file);
    for (auto _ : state) benchmark::DoNotOptimize(engine::LoadModel(std::string(RUNWAY_CONTENT_DIR) + "/" + file, file, rules));
}
BENCHMARK(BM_CharacterModelLoad)->Unit(benchmark::kMillisecond);

} // namespace
