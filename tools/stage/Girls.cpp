// The player and the rival: the whole catalogue on each, her model on its rig, and how she moves.
#include <set>

#include "game/stage/PoseFlags.h"
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

std::string Token(const std::string& piece, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = piece.find('_', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return piece.substr(start, piece.find('_', start) - start);
}

const Json& LookOf(const Json& looks, const std::string& piece) {
    if (!looks.contains(piece)) throw StageError("looks.json: no look for " + piece);
    return looks.at(piece);
}

// A catalogue piece as she wears it: hair as parts on her bones, any other piece as its garment.
Json ClothVisual(const std::string& owner, const std::string& piece, const Json& look, bool worn) {
    if (Token(piece, 1) != "hair") return Node(piece, {}, {GarmentSkin(piece)}, {}, worn);
    const Vec3 c = Vec3From(look.at("color")), a = Vec3From(look.at("accent"));
    const std::string mat = PatternMaterial(look.at("pattern"));
    return Group(piece, WornParts(GirlSkeleton(), owner, HairParts(look.at("style"), c, a, mat)), worn);
}

const std::vector<std::string> kAnimatorStates = {"idle", "walk", "show", "dance", "defeat", "proposal", "hug", "kiss", "falling"};
// Seconds per clip; a walk cycle of 0.7 s at 2.5 units/s is a stride of 1.75 (two steps).
const std::vector<double> kClipLengths = {2.0, 0.7, 1.6, 1.2, 2.0, 2.0, 3.0, 2.5, 1.0};
// Each pose parameter, lowest priority first: a higher pose takes over from a lower one and gives
// way back to idle when its own flag clears, so two flags set at once never make the girl flicker.
const std::vector<std::pair<std::string, std::string>> kPoses = {
    {"walk", PoseFlags::kWalk},         {"show", PoseFlags::kShow}, {"defeat", PoseFlags::kDefeat}, {"dance", PoseFlags::kDance},
    {"proposal", PoseFlags::kProposal}, {"hug", PoseFlags::kHug},   {"kiss", PoseFlags::kKiss},     {"falling", PoseFlags::kFalling}};

// She smiles down the runway; the proposal surprises her before the joy shows, a hug and a
// kiss are joy from the start.
const Json kGirlFaces = {"walk=smile",        "show=smile",       "dance=joy", "defeat=surprise", "falling=surprise",
                         "proposal=surprise", "proposal@1.2=joy", "hug=joy",   "kiss=joy"};

Json PoseTransitions() {
    Json rules = Json::array();
    for (std::size_t rank = 0; rank < kPoses.size(); ++rank) {
        const auto& [state, flag] = kPoses[rank];
        rules.push_back("idle -> " + state + " if " + flag);
        for (std::size_t lower = 0; lower < rank; ++lower) rules.push_back(kPoses[lower].first + " -> " + state + " if " + flag);
        rules.push_back(state + " -> idle if !" + flag);
    }
    return rules;
}

} // namespace

Json Girl(const std::string& path, const std::string& name, const std::string& kind, const Vec3& position, const Json& lib,
          const Json& looks) {
    const Skeleton& sk = GirlSkeleton();
    for (const std::string& state : kAnimatorStates) RequireClip(state);
    Nodes children;
    std::vector<std::string> handhelds;
    for (const Json& entry : lib.at("clothSpriteList")) {
        const std::string piece = entry;
        if (Token(piece, 1) == "handheld") {
            handhelds.push_back(piece);
            continue;
        }
        const bool worn = piece == "default_top" || piece == "default_pants";
        children.push_back(ClothVisual(path, piece, LookOf(looks, piece), worn));
    }
    Nodes items;
    for (const std::string& h : handhelds) items.push_back(Node(h, {}, {GarmentSkin(h)}, {}, false));
    // Held items hang under the right hand, where the game finds them; each is a garment skinned
    // to that hand.
    children.push_back(SkeletonNode(sk, {}, SpringBoneNodes(sk, name, {{"HandR", {Group("Held", items)}}})));
    children.push_back(Node("ChargeVFX", {Vec3{0, 1.0, 0}},
                            {Json{{"type", "ParticleEffect"},
                                  {"burstCount", 24},
                                  {"lifetime", 0.6},
                                  {"startSpeed", 2.5},
                                  {"startSize", 0.12},
                                  {"startColor", {1.0, 0.85, 0.3, 1.0}},
                                  {"shapeRadius", 0.4},
                                  {"duration", 0.5}}}));
    std::set<std::string> layerSet;
    for (const std::string& h : handhelds) layerSet.insert(Token(h, 0));
    Json layers = {"Base Layer"}, holds = Json::array();
    for (const std::string& layer : layerSet) {
        layers.push_back(layer);
        holds.push_back(layer + "=" + HoldFor(layer));
    }
    const std::string handPath = path + "/" + sk.path.at("HandR") + "/Held/";
    Json handheldList = Json::array();
    for (const std::string& h : handhelds) handheldList.push_back(handPath + h);
    const Json component = {
        {"type", kind}, {"moveSpeed", 2.5}, {"animator", path}, {"chargeVFX", path + "/ChargeVFX"}, {"handheldList", handheldList}};
    return Node(name, {position, Vec3{0, 180, 0}},
                {
                    component,
                    Json{{"type", "Animator"},
                         {"states", kAnimatorStates},
                         {"clipLengths", kClipLengths},
                         {"oneShot", {"show"}},
                         {"transitions", PoseTransitions()},
                         {"layers", layers}},
                    Json{{"type", "ProceduralRig"}, {"walkSpeed", component["moveSpeed"]}, {"layerHolds", holds}},
                    CharacterSkin(name),
                    Json{{"type", "FaceExpressions"}, {"states", kGirlFaces}},
                    Json{{"type", "PhysicsBody"},
                         {"center", {0, 0.85, 0}},
                         {"size", {0.5, 1.7, 0.4}},
                         {"useGravity", false},
                         {"isKinematic", false}},
                    Json{{"type", "BlobShadow"}, {"radius", 0.32}, {"opacity", 0.4}},
                },
                children);
}

} // namespace stagegen
