#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentReport.h"
#include "engine/model/SkinnedModel.h"

// The characters' model files under content/, by the stage object that wears each, and what the
// game asks of every one: the rig's bones and the expressions its animators set.
struct CharacterModel {
    std::string_view object; // under Stage/
    std::string_view file;   // under the content folder
    // Its hair's spring chains (engine/anim/SpringBones.h), each its bones from the root, spaced.
    std::array<std::string_view, 2> springChains;
};

inline constexpr std::array<CharacterModel, 3> kCharacterModels = {{
    {"Player", "models/Player.glb", {"HairBack1 HairBack2", ""}},
    {"Npc", "models/Npc.glb", {"HairBack1 HairBack2", "HairSide1"}},
    {"NpcMan", "models/Boyfriend.glb", {"HairQuiff", ""}},
}};

// A skirt's hem swings on these, hung from the girls' hips; a skirt's file may leave them out.
inline constexpr std::array<std::string_view, 4> kSkirtBones = {"SkirtFront", "SkirtRight", "SkirtBack", "SkirtLeft"};

// Neutral is every expression at rest, so it is no morph target of its own.
inline constexpr std::array<std::string_view, 4> kExpressions = {"smile", "surprise", "joy", "blink"};

engine::ModelRules CharacterModelRules();
// Those rules and the bones of the character's spring chains.
engine::ModelRules CharacterModelRules(const CharacterModel& character);
// A chain's bones, from "HairBack1 HairBack2".
std::vector<std::string> SpringChainBones(std::string_view chain);

// A garment's file: one per catalogue piece the girls wear (their hair is their own) and one
// per outfit of his, bound to the skeleton of the body that wears it.
struct GarmentModel {
    std::string piece;
    std::string file;   // under the content folder
    std::string wearer; // the body's file
};
// From the catalogue (data/ResLib/ResLib.json); throws ContentError when it cannot be read.
std::vector<GarmentModel> GarmentModels(const std::filesystem::path& content);
// The rig's bones, no expressions, a garment's budget, and patterns from the game's materials.
engine::ModelRules GarmentModelRules(const std::filesystem::path& content);

// Each garment's icon as models/clothes/icons.json records it: the picture and the hash of the
// model it was made from. An icon whose model has changed since is refused, as is a garment
// without an icon or one whose picture is not a sprite that exists.
void CheckGarmentIcons(const std::filesystem::path& content, engine::ContentReport& report);

// Every character and garment file against those rules: whole (`full`, check-content), or only
// the headers and bone names, which is what a start that loads the models can afford. The full
// check holds the garments' icons to their models too.
void CheckCharacterModels(const std::filesystem::path& content, engine::ContentReport& report, bool full);
