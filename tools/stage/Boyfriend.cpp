// The boyfriend: his model on its rig, and each outfit of the catalogue as a garment he wears.
#include "game/stage/PoseFlags.h"
#include "tools/stage/Figure.h"
#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// Taller, broader shoulders, a smaller head for his height.
const Skeleton& BoySkeleton() {
    static const Skeleton sk = HumanSkeleton({.hips = 1.0,
                                              .spine = 0.1,
                                              .chest = 0.16,
                                              .neck = 0.2,
                                              .head = 0.07,
                                              .shoulderX = 0.2,
                                              .shoulderY = 0.15,
                                              .upperArm = 0.28,
                                              .lowerArm = 0.26,
                                              .hipX = 0.1,
                                              .hipY = -0.03,
                                              .upperLeg = 0.47,
                                              .lowerLeg = 0.43});
    return sk;
}

// He runs in, then kneels; a hug or a kiss takes over from the kneel.
const std::pair<const char*, const char*> kBoyPoses[] = {
    {"proposal", PoseFlags::kProposal}, {"hug", PoseFlags::kHug}, {"kiss", PoseFlags::kKiss}};

Json BoyTransitions() {
    Json rules = {"Any -> run on Run"};
    for (const auto& [state, flag] : kBoyPoses) rules.push_back(std::string("run -> ") + state + " if " + flag);
    for (std::size_t rank = 0; rank < std::size(kBoyPoses); ++rank) {
        const auto& [state, flag] = kBoyPoses[rank];
        rules.push_back(std::string("idle -> ") + state + " if " + flag);
        for (std::size_t lower = 0; lower < rank; ++lower)
            rules.push_back(std::string(kBoyPoses[lower].first) + " -> " + state + " if " + flag);
        rules.push_back(std::string(state) + " -> idle if !" + flag);
    }
    return rules;
}

} // namespace

std::string RosePath() { return "Stage/NpcMan/" + BoySkeleton().path.at("HandR") + "/Rose"; }

Json Boyfriend(const Json& lib, const Json& looks) {
    const Skeleton& sk = BoySkeleton();
    const std::string owner = "Stage/NpcMan";
    Nodes pieces;
    // Each outfit is one garment, named by its outfit's name in lower case as the game finds it.
    for (const Json& outfit : lib.at("manClothsList")) {
        const std::string name = outfit.at("name");
        if (!looks.contains(name)) throw StageError("looks.json: no look for the outfit " + name);
        std::string base = name;
        for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        pieces.push_back(Node(base + "_outfit", {}, {GarmentSkin(base)}, {}, false));
    }
    for (const char* state : {"idle", "run"}) RequireClip(state);
    const Json animator = {{"type", "Animator"},
                           {"states", {"idle", "run", "proposal", "hug", "kiss"}},
                           {"clipLengths", {2.0, 0.6, 2.0, 3.0, 2.5}},
                           {"transitions", BoyTransitions()}};
    // Out of sight until a romance scene shows him.
    return Node(
        "NpcMan", {FromGame(Poses::ManNpcOriginalPos), FromGame(Poses::ManNpcOriginalRot)},
        {
            animator,
            Json{{"type", "NpcMan"}, {"animator", owner}},
            Json{{"type", "ProceduralRig"},
                 {"clips", {"proposal=" + RequireClip("kneel"), "hug=" + RequireClip("embrace"), "kiss=" + RequireClip("lean")}},
                 {"runSpeed", 4.0}},
            CharacterSkin("NpcMan"),
            Json{{"type", "FaceExpressions"}, {"states", {"proposal=smile", "hug=joy", "kiss=joy"}}},
            Json{{"type", "BlobShadow"}, {"radius", 0.36}, {"opacity", 0.4}},
        },
        {Group("Outfits", pieces), SkeletonNode(sk, {}, SpringBoneNodes(sk, "NpcMan", {{"HandR", {HeldRose()}}}))}, false);
}

} // namespace stagegen
