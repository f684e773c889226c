// The committed character models are what the model generator writes today, within the
// quantisation the packer applies. Runs only where blender is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/model/GltfReader.h"
#include "game/stage/CharacterModels.h"
#include "tests/game/TempContent.h"
#include "tests/match/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Per material: triangles, and the mean and extent of its vertices, which the packer's vertex
// order and quantisation leave alone.
struct Shape {
    std::size_t triangles = 0;
    glm::vec3 mean{0.0f}, low{1e9f}, high{-1e9f};
};

std::map<std::string, Shape> Shapes(const engine::SkinnedModel& model) {
    std::map<std::string, Shape> shapes;
    std::map<std::string, std::size_t> counts;
    for (const auto& p : model.primitives) {
        const std::string material = p.material >= 0 ? model.materials[static_cast<std::size_t>(p.material)].name : "";
        Shape& s = shapes[material];
        s.triangles += p.indices.size() / 3;
        for (const glm::vec3& v : p.positions) {
            s.mean += v;
            s.low = glm::min(s.low, v);
            s.high = glm::max(s.high, v);
        }
        counts[material] += p.positions.size();
    }
    for (auto& [material, s] : shapes) s.mean /= static_cast<float>(std::max<std::size_t>(counts[material], 1));
    return shapes;
}

TEST(ModelGenerator, TheCommittedModelsAreWhatTheGeneratorWrites) {
    if (std::system("command -v blender >/dev/null 2>&1") != 0) GTEST_SKIP() << "blender is not installed";
    const fs::path root = fs::path(RUNWAY_CONTENT_DIR).parent_path();
    TempContent out;
    const GameRun run = RunCommand("blender -b --factory-startup --python " + ShellQuote((root / "tools/models/make_models.py").string()) +
                                       " -- " + ShellQuote(out.Root().string()) + " 2>&1",
                                   out.Root() / "none", out.Root() / "none");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::ModelRules rules = CharacterModelRules();
    for (const CharacterModel& character : kCharacterModels) {
        const std::string file(character.file);
        SCOPED_TRACE(file + " (bash tools/models/make-models.sh writes it anew)");
        const auto fresh = Shapes(engine::LoadModel(out.Root() / fs::path(file).filename(), file, rules));
        const auto committed = Shapes(engine::LoadModel(root / "content" / file, file, rules));
        ASSERT_EQ(fresh.size(), committed.size());
        for (const auto& [material, s] : fresh) {
            ASSERT_TRUE(committed.count(material)) << material;
            const Shape& c = committed.at(material);
            EXPECT_EQ(s.triangles, c.triangles) << material;
            // Millimetres: far below what a change to the generator moves, above the packing's rounding.
            EXPECT_LT(glm::distance(s.mean, c.mean), 0.001f) << material;
            EXPECT_LT(glm::distance(s.low, c.low), 0.001f) << material;
            EXPECT_LT(glm::distance(s.high, c.high), 0.001f) << material;
        }
    }
}

} // namespace
