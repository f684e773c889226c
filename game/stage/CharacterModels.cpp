#include "game/stage/CharacterModels.h"

#include "engine/anim/RigPose.h"
#include "engine/model/GltfReader.h"

engine::ModelRules CharacterModelRules() {
    engine::ModelRules rules;
    for (int b = 0; b < engine::kBoneCount; ++b) rules.bones.emplace_back(engine::BoneName(static_cast<engine::Bone>(b)));
    for (std::string_view e : kExpressions) rules.expressions.emplace_back(e);
    return rules;
}

void CheckCharacterModels(const std::filesystem::path& content, engine::ContentReport& report, bool full) {
    const engine::ModelRules rules = CharacterModelRules();
    for (const CharacterModel& model : kCharacterModels) {
        const std::string file(model.file);
        report.Try([&] {
            if (full) engine::LoadModel(content / file, file, rules);
            else engine::CheckModelHeader(content / file, file, rules);
        });
    }
}
