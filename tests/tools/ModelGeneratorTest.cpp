// The committed character and garment models are what the generators write today, within the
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
// order and quantisation leave alone; and what a garment's material hides.
struct Shape {
    std::size_t triangles = 0;
    // The bounds start inside out, so the first vertex replaces both. With vertices at x = 2 and x
    // = 5, low.x goes from 1e9 to 2 and high.x from -1e9 to 5.
    glm::vec3 mean{0.0f}, low{1e9f}, high{-1e9f};
    std::vector<std::string> covers;
};

// Merges primitives by material name, so the result does not depend on how a model is split into
// primitives or in what order they come. The mean is a plain sum until the last loop divides it.
std::map<std::string, Shape> Shapes(const engine::SkinnedModel& model) {
    std::map<std::string, Shape> shapes;
    std::map<std::string, std::size_t> counts;
    for (const auto& p : model.primitives) {
        // A negative material index means the primitive has none; such primitives gather under the
        // empty name.
        const std::string material = p.material >= 0 ? model.materials[static_cast<std::size_t>(p.material)].name : "";
        Shape& s = shapes[material];
        if (p.material >= 0) s.covers = model.materials[static_cast<std::size_t>(p.material)].covers;
        s.triangles += p.indices.size() / 3;
        for (const glm::vec3& v : p.positions) {
            s.mean += v;
            s.low = glm::min(s.low, v);
            s.high = glm::max(s.high, v);
        }
        counts[material] += p.positions.size();
    }
    // The floor of 1 keeps a material without vertices from dividing by zero; its mean stays at
    // the origin.
    for (auto& [material, s] : shapes) s.mean /= static_cast<float>(std::max<std::size_t>(counts[material], 1));
    return shapes;
}

// The folder above the content directory, from which both the generator scripts and the committed
// models are reached.
const fs::path kRoot = fs::path(RUNWAY_CONTENT_DIR).parent_path();

// Runs a generator of tools/models into a fresh folder.
void Generate(const char* script, const TempContent& out) {
    // Blender leaves the arguments after the lone -- to the script, here the output folder.
    // Factory startup keeps a developer's own Blender settings from changing the result.
    const GameRun run = RunCommand("blender -b --factory-startup --python " + ShellQuote((kRoot / "tools/models" / script).string()) +
                                       " -- " + ShellQuote(out.Root().string()) + " 2>&1",
                                   out.Root() / "none", out.Root() / "none");
    // A fatal failure only returns from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop before loading models that were not written.
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// Equal sizes plus every fresh name found among the committed ones prove that both models have the
// same set of materials, so one loop in one direction is enough.
void ExpectSameShapes(const engine::SkinnedModel& freshModel, const engine::SkinnedModel& committedModel) {
    const auto fresh = Shapes(freshModel), committed = Shapes(committedModel);
    ASSERT_EQ(fresh.size(), committed.size());
    for (const auto& [material, s] : fresh) {
        ASSERT_TRUE(committed.count(material)) << material;
        const Shape& c = committed.at(material);
        EXPECT_EQ(s.triangles, c.triangles) << material;
        EXPECT_EQ(s.covers, c.covers) << material;
        // Millimetres: far below what a change to the generator moves, above the packing's rounding.
        EXPECT_LT(glm::distance(s.mean, c.mean), 0.001f) << material;
        EXPECT_LT(glm::distance(s.low, c.low), 0.001f) << material;
        EXPECT_LT(glm::distance(s.high, c.high), 0.001f) << material;
    }
}

// The shell's command -v exits with 0 only when it finds the program, and its output is discarded.
bool HasBlender() { return std::system("command -v blender >/dev/null 2>&1") == 0; }

TEST(ModelGenerator, TheCommittedModelsAreWhatTheGeneratorWrites) {
    if (!HasBlender()) GTEST_SKIP() << "blender is not installed";
    TempContent out;
    ASSERT_NO_FATAL_FAILURE(Generate("make_models.py", out));
    const engine::ModelRules rules = CharacterModelRules();
    for (const CharacterModel& character : kCharacterModels) {
        const std::string file(character.file);
        SCOPED_TRACE(file + " (bash tools/models/make-models.sh writes it anew)");
        // The generator's files are looked up by bare file name in the output folder, while the
        // committed ones keep their path under content. Both loads get the same name and rules, so
        // a difference comes from the model data.
        ExpectSameShapes(engine::LoadModel(out.Root() / fs::path(file).filename(), file, rules),
                         engine::LoadModel(kRoot / "content" / file, file, rules));
    }
}

TEST(ModelGenerator, TheCommittedGarmentsAreWhatTheGeneratorWrites) {
    if (!HasBlender()) GTEST_SKIP() << "blender is not installed";
    TempContent out;
    ASSERT_NO_FATAL_FAILURE(Generate("make_clothes.py", out));
    const fs::path content = kRoot / "content";
    const engine::ModelRules rules = GarmentModelRules(content);
    // The garment list and the rules come from the committed content, so a garment listed there
    // must also be among the files just generated.
    for (const GarmentModel& garment : GarmentModels(content)) {
        SCOPED_TRACE(garment.file + " (bash tools/models/make-clothes.sh writes it anew)");
        ExpectSameShapes(engine::LoadModel(out.Root() / fs::path(garment.file).filename(), garment.file, rules),
                         engine::LoadModel(content / garment.file, garment.file, rules));
    }
}

} // namespace
