#include "game/stage/CharacterModels.h"

#include "engine/anim/RigPose.h"

engine::ModelRules CharacterModelRules() {
    engine::ModelRules rules;
    for (int b = 0; b < engine::kBoneCount; ++b) rules.bones.emplace_back(engine::BoneName(static_cast<engine::Bone>(b)));
    for (std::string_view e : kExpressions) rules.expressions.emplace_back(e);
    return rules;
}
