// The characters' model files carry the rig's bones where the stage stands them, and a replaced
// file that breaks the rig's rules is refused at start and in the full check.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/anim/RigPose.h"
#include "engine/assets/ContentReport.h"
#include "engine/model/GltfReader.h"
#include "game/stage/CharacterModels.h"
#include "tests/engine/GlbTestSupport.h"
#include "tests/game/TempContent.h"

namespace {

using nlohmann::json;

std::string Content(std::string_view relative) { return std::string(RUNWAY_CONTENT_DIR) + "/" + std::string(relative); }

// Each bone's rest position in the character's space, from the generated stage.
std::map<std::string, glm::vec3> StageBones(const json& scene, std::string_view object) {
    std::map<std::string, glm::vec3> at;
    const std::function<void(const json&, glm::vec3)> walk = [&](const json& node, glm::vec3 base) {
        const auto p = node.value("position", std::vector<float>{0, 0, 0});
        const glm::vec3 here = base + glm::vec3(p[0], p[1], p[2]);
        // A bone holds no parts, or is the root of a spring chain.
        const auto& components = node.value("components", json::array());
        if (components.empty() || components[0].value("type", "") == "SpringBones") at[node.value("name", "")] = here;
        for (const json& child : node.value("children", json::array())) walk(child, here);
    };
    for (const json& root : scene["objects"])
        for (const json& character : root.value("children", json::array()))
            if (character.value("name", "") == object)
                for (const json& child : character["children"])
                    if (child.value("name", "") == "Rig")
                        for (const json& bone : child["children"]) walk(bone, glm::vec3(0.0f));
    return at;
}

TEST(CharacterModels, EveryModelLoadsWithTheRigsBonesWhereTheStageStandsThem) {
    const json scene = json::parse(std::ifstream(Content("scenes/Main.json")));
    for (const CharacterModel& character : kCharacterModels) {
        SCOPED_TRACE(std::string(character.file));
        const std::string file(character.file);
        const engine::ModelRules rules = CharacterModelRules(character);
        engine::CheckModelHeader(Content(file), file, rules);
        const engine::SkinnedModel model = engine::LoadModel(Content(file), file, rules);
        const auto stage = StageBones(scene, character.object);
        ASSERT_FALSE(rules.springChains.empty());
        // Every bone of the file, the hair's spring bones too.
        for (const engine::ModelBone& modelBone : model.bones) {
            const std::string& bone = modelBone.name;
            const int index = model.BoneIndex(bone);
            ASSERT_GE(index, 0) << bone;
            const engine::ModelBone& b = model.bones[static_cast<std::size_t>(index)];
            ASSERT_TRUE(stage.count(bone)) << bone;
            EXPECT_LT(glm::distance(glm::vec3(b.rest[3]), stage.at(bone)), 0.002f) << bone;
            // Unturned at rest, as the rig's bones are, so the rig's rotations pose it directly.
            EXPECT_GT(std::abs(b.rotation.w), 0.9999f) << bone;
        }
        // She stands on the ground, and every expression moves her face and nothing else.
        float lowest = 1e9f;
        const int head = model.BoneIndex("Head");
        std::vector<float> moved(model.expressions.size(), 0.0f);
        for (const auto& p : model.primitives)
            for (std::size_t v = 0; v < p.positions.size(); ++v) {
                lowest = std::min(lowest, p.positions[v].y);
                for (std::size_t e = 0; e < p.morphs.size(); ++e) {
                    const float d = glm::length(p.morphs[e][v]);
                    moved[e] = std::max(moved[e], d);
                    if (d < 1e-4f) continue;
                    float onHead = 0.0f;
                    for (int k = 0; k < 4; ++k)
                        if (p.joints[v][static_cast<std::size_t>(k)] == head) onHead += p.weights[v][k];
                    EXPECT_GT(onHead, 0.99f) << model.expressions[e] << " moves a vertex off the head";
                }
            }
        EXPECT_NEAR(lowest, 0.0f, 0.03f);
        for (std::size_t e = 0; e < moved.size(); ++e) EXPECT_GT(moved[e], 0.003f) << model.expressions[e];
    }
}

// Each arm and leg moves only the skin it owns: a vertex weighted to two limbs (a hand and the
// thigh it hangs beside, or both thighs at the crotch) is dragged along when either one moves.
TEST(CharacterModels, NoVertexFollowsTwoLimbs) {
    const engine::ModelRules rules = CharacterModelRules();
    for (const CharacterModel& character : kCharacterModels) {
        const std::string file(character.file);
        SCOPED_TRACE(file);
        const engine::SkinnedModel model = engine::LoadModel(Content(file), file, rules);
        std::vector<int> limbOf(model.bones.size(), -1);
        int limb = 0;
        for (int side : {engine::kLeft, engine::kRight}) {
            for (const auto& chain : {std::array{engine::UpperArm(side), engine::LowerArm(side), engine::Hand(side)},
                                      std::array{engine::UpperLeg(side), engine::LowerLeg(side), engine::Foot(side)}}) {
                for (engine::Bone bone : chain)
                    limbOf[static_cast<std::size_t>(model.BoneIndex(std::string(engine::BoneName(bone))))] = limb;
                ++limb;
            }
        }
        int tied = 0;
        for (const auto& p : model.primitives)
            for (std::size_t v = 0; v < p.positions.size(); ++v) {
                std::set<int> limbs;
                for (std::size_t k = 0; k < 4; ++k)
                    if (p.weights[v][static_cast<int>(k)] > 0 && limbOf[p.joints[v][k]] >= 0) limbs.insert(limbOf[p.joints[v][k]]);
                tied += limbs.size() > 1;
            }
        EXPECT_EQ(tied, 0);
    }
}

struct Replacement {
    const char* what;
    std::function<void(GlbParts&)> breakIt;
    const char* entry;
    const char* rule;
};

TEST(CharacterModels, AReplacedModelThatBreaksTheRigsRulesIsRefusedByTheHeaderAndTheFullCheck) {
    const std::vector<Replacement> cases = {
        {"a bone renamed by the exporter",
         [](GlbParts& g) {
             for (auto& node : g.json["nodes"])
                 if (node.value("name", "") == "HandL") node["name"] = "Hand.L";
         },
         "skins[0].joints", "lacks the bone HandL, which the rig drives"},
        {"its data outside the file", [](GlbParts& g) { g.json["buffers"][0]["uri"] = "../../../etc/passwd"; }, "buffers[0]",
         "an external URI is refused"},
        {"a text glTF under the binary's name", [](GlbParts& g) { g.asText = true; }, "header", "is not a glTF binary (.glb)"},
        {"a hair bone left out",
         [](GlbParts& g) {
             for (auto& node : g.json["nodes"])
                 if (node.value("name", "") == "HairBack2") node["name"] = "Ponytail";
         },
         "skins[0].joints", "lacks the bone HairBack2 of the spring chain HairBack1"},
    };
    const std::string file(kCharacterModels[0].file);
    for (const Replacement& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent content;
        GlbParts glb = GlbParts::Read(Content(file));
        c.breakIt(glb);
        std::filesystem::create_directories((content.Root() / file).parent_path());
        glb.Write(content.Root() / file);
        // The header check stops at the first broken rule; the full one lists every one, the
        // others here being the files this folder lacks, its catalogue and its icons' record.
        try {
            engine::ContentReport start;
            CheckCharacterModels(content.Root(), start, false);
            ADD_FAILURE() << "the header check took it";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_EQ(e.Entry(), c.entry);
            EXPECT_NE(e.Rule().find(c.rule), std::string::npos) << e.what();
        }
        engine::ContentReport check(engine::ContentReport::Mode::ListAll);
        CheckCharacterModels(content.Root(), check, true);
        ASSERT_EQ(check.Problems().size(), kCharacterModels.size() + 2);
        EXPECT_EQ(check.Problems()[0].File(), file);
        EXPECT_EQ(check.Problems()[0].Entry(), c.entry);
        EXPECT_NE(check.Problems()[0].Rule().find(c.rule), std::string::npos) << check.Problems()[0].what();
    }
}

} // namespace
