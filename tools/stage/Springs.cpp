// The spring chains that swing the characters' hair and the girls' skirts: bones hung from the
// rig's, standing where tools/models/characters.py puts them in the models.
#include <algorithm>

#include "game/stage/CharacterModels.h"
#include "tools/stage/Figure.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// How a chain swings: the pull toward its pose, its damping, the degrees it may leave the pose,
// and the way toward the body it never goes.
struct Swing {
    Num stiffness, damping, limit;
    Vec3 inward;
};

struct Chain {
    std::string parent;
    std::vector<std::pair<std::string, Vec3>> bones; // character space
    Vec3 tip;
    Swing swing;
};

// A ponytail or long hair behind the head, never swinging into it or the back.
const Swing kHairBack{90, 9, 35, {0, 0, 1}};
// Long hair over her back swings less: its sides lie along her shoulders.
const Swing kHairCurtain{90, 9, 6, {0, 0, 1}};
// Hair over the front of her shoulder, kept off the neck and the shoulder behind it.
const Swing kHairSide{110, 10, 20, {-0.7071, 0, -0.7071}};
// His quiff bobs a little and never into his head.
const Swing kQuiff{220, 16, 8, {0, -1, 0}};

// Four bones at the middle of the waist, each swinging its side of the hem out, never in.
std::vector<Chain> SkirtChains() {
    const Vec3 waist{0, 1.01, 0};
    const Vec3 tips[] = {{0, -0.35, 0.2}, {0.2, -0.35, 0}, {0, -0.35, -0.2}, {-0.2, -0.35, 0}};
    std::vector<Chain> chains;
    for (size_t i = 0; i < kSkirtBones.size(); ++i) {
        const Vec3& t = tips[i];
        const Vec3 in{t[0] > 0 ? -1 : t[0] < 0 ? 1 : 0, 0, t[2] > 0 ? -1 : t[2] < 0 ? 1 : 0};
        chains.push_back({"Hips", {{std::string(kSkirtBones[i]), waist}}, waist + t, {80, 8, 15, in}});
    }
    return chains;
}

std::vector<Chain> ChainsOf(const std::string& character) {
    if (character == "NpcMan") return {{"Head", {{"HairQuiff", {0, 1.8, -0.02}}}, {0, 1.84, 0.11}, kQuiff}};
    std::vector<Chain> chains;
    if (character == "Player")
        chains.push_back({"Head", {{"HairBack1", {0, 1.64, -0.19}}, {"HairBack2", {0, 1.46, -0.27}}}, {0, 1.21, -0.19}, kHairBack});
    else if (character == "Npc") {
        chains.push_back({"Head", {{"HairBack1", {0, 1.5, -0.12}}, {"HairBack2", {0, 1.36, -0.14}}}, {0, 1.2, -0.11}, kHairCurtain});
        chains.push_back({"Head", {{"HairSide1", {0.15, 1.5, 0.04}}}, {0.12, 1.2, 0.03}, kHairSide});
    } else {
        throw StageError("no spring chains for " + character);
    }
    const std::vector<Chain> skirt = SkirtChains();
    chains.insert(chains.end(), skirt.begin(), skirt.end());
    return chains;
}

// The model's table names the hair's chains too: both must list the same bones.
void RequireModelChains(const std::string& character, const std::vector<Chain>& chains) {
    for (const CharacterModel& model : kCharacterModels) {
        if (model.object != character) continue;
        for (std::string_view listed : model.springChains) {
            if (listed.empty()) continue;
            const auto bones = SpringChainBones(listed);
            const bool found = std::any_of(chains.begin(), chains.end(), [&](const Chain& c) {
                return c.bones.size() == bones.size() && std::equal(bones.begin(), bones.end(), c.bones.begin(),
                                                                    [](const std::string& b, const auto& p) { return b == p.first; });
            });
            if (!found) throw StageError(character + ": no spring chain " + std::string(listed) + " as its model lists");
        }
    }
}

Json ChainNode(const Skeleton& sk, const Chain& chain) {
    Vec3 above = sk.at.at(chain.parent);
    std::vector<Vec3> offsets;
    for (const auto& [name, at] : chain.bones) {
        offsets.push_back(at - above);
        above = at;
    }
    Json bone = Json();
    for (size_t i = chain.bones.size(); i-- > 0;) {
        Nodes components, children;
        if (bone.is_object()) children.push_back(bone);
        if (i == 0) {
            Json names = Json::array();
            for (size_t k = 1; k < chain.bones.size(); ++k) names.push_back(chain.bones[k].first);
            components.push_back({{"type", "SpringBones"},
                                  {"bones", names},
                                  {"tip", Rounded(chain.tip - chain.bones.back().second, 4)},
                                  {"stiffness", ToJson(chain.swing.stiffness)},
                                  {"damping", ToJson(chain.swing.damping)},
                                  {"limit", ToJson(chain.swing.limit)},
                                  {"inward", Rounded(chain.swing.inward, 4)}});
        }
        bone = Node(chain.bones[i].first, {offsets[i]}, components, children);
    }
    return bone;
}

} // namespace

std::map<std::string, Nodes> SpringBoneNodes(const Skeleton& sk, const std::string& character, std::map<std::string, Nodes> extra) {
    const std::vector<Chain> chains = ChainsOf(character);
    RequireModelChains(character, chains);
    for (const Chain& chain : chains) extra[chain.parent].push_back(ChainNode(sk, chain));
    return extra;
}

} // namespace stagegen
