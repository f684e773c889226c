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

// The 3D shape of a catalogue piece, from its look.
Nodes ClothVisual(const std::string& owner, const std::string& piece, const Json& look) {
    const std::string kind = Token(piece, 1), style = look.at("style");
    const Vec3 c = Vec3From(look.at("color")), a = Vec3From(look.at("accent"));
    const std::string pattern = look.at("pattern"), mat = PatternMaterial(pattern);
    Parts parts;
    if (kind == "pants") parts = PantsParts(style, c, a, mat, pattern);
    else if (kind == "hair") parts = HairParts(style, c, a, mat);
    else if (kind == "top") parts = TopParts(style, c, a, mat);
    else if (kind == "shoes") parts = ShoeParts(style, c, a, mat);
    else if (kind == "hat") parts = HatParts(style, c, a, mat);
    else throw StageError("looks.json: " + piece + " is of no kind a girl wears");
    return WornParts(GirlSkeleton(), owner, parts);
}

const std::vector<std::string> kAnimatorStates = {"idle", "walk", "show", "dance", "defeat", "proposal", "hug", "kiss", "falling"};
// Seconds per clip; a walk cycle of 0.7 s at 2.5 units/s is a stride of 1.75 (two steps).
const std::vector<double> kClipLengths = {2.0, 0.7, 1.6, 1.2, 2.0, 2.0, 3.0, 2.5, 1.0};
// Each pose parameter, lowest priority first: a higher pose takes over from a lower one and gives
// way back to idle when its own flag clears, so two flags set at once never make the girl flicker.
const std::vector<std::pair<std::string, std::string>> kPoses = {
    {"walk", PoseFlags::kWalk},   {"show", PoseFlags::kShow},         {"defeat", PoseFlags::kDefeat},
    {"dance", PoseFlags::kDance}, {"proposal", PoseFlags::kProposal}, {"hug", PoseFlags::kHug},
    {"kiss", PoseFlags::kKiss},   {"falling", PoseFlags::kFalling}};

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
        children.push_back(Group(piece, ClothVisual(path, piece, LookOf(looks, piece)), worn));
    }
    Nodes items;
    for (const std::string& h : handhelds) {
        const Json& look = LookOf(looks, h);
        items.push_back(Group(h, HeldParts(look.at("style"), Vec3From(look.at("color")), Vec3From(look.at("accent")),
                                           PatternMaterial(look.at("pattern"))), false));
    }
    // Held items ride the right hand itself: its bone is theirs, and hiding an item hides its parts.
    children.push_back(SkeletonNode(sk, {}, {{"HandR", {Group("Held", items)}}}));
    children.push_back(Node("ChargeVFX", {Vec3{0, 1.0, 0}}, {Json{
        {"type", "ParticleEffect"}, {"burstCount", 24}, {"lifetime", 0.6}, {"startSpeed", 2.5}, {"startSize", 0.12},
        {"startColor", {1.0, 0.85, 0.3, 1.0}}, {"shapeRadius", 0.4}, {"duration", 0.5}}}));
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
    const Json component = {{"type", kind}, {"moveSpeed", 2.5}, {"animator", path}, {"chargeVFX", path + "/ChargeVFX"},
                            {"handheldList", handheldList}};
    return Node(name, {position, Vec3{0, 180, 0}}, {
        component,
        Json{{"type", "Animator"}, {"states", kAnimatorStates}, {"clipLengths", kClipLengths}, {"oneShot", {"show"}},
             {"transitions", PoseTransitions()}, {"layers", layers}},
        Json{{"type", "ProceduralRig"}, {"walkSpeed", component["moveSpeed"]}, {"layerHolds", holds}},
        CharacterSkin(name),
        Json{{"type", "FaceExpressions"}, {"states", kGirlFaces}},
        Json{{"type", "PhysicsBody"}, {"center", {0, 0.85, 0}}, {"size", {0.5, 1.7, 0.4}}, {"useGravity", false},
             {"isKinematic", false}},
        Json{{"type", "BlobShadow"}, {"radius", 0.32}, {"opacity", 0.4}},
    }, children);
}

} // namespace stagegen
