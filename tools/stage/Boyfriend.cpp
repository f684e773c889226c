// The boyfriend: his model on its rig, and each outfit of the catalogue as jacket, trousers and shoes.
#include "game/stage/PoseFlags.h"
#include "tools/stage/Figure.h"
#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// Taller, broader shoulders, a smaller head for his height.
const Skeleton& BoySkeleton() {
    static const Skeleton sk = HumanSkeleton({.hips = 1.0, .spine = 0.1, .chest = 0.16, .neck = 0.2, .head = 0.07,
                                              .shoulderX = 0.2, .shoulderY = 0.15, .upperArm = 0.28, .lowerArm = 0.26,
                                              .hipX = 0.1, .hipY = -0.03, .upperLeg = 0.47, .lowerLeg = 0.43});
    return sk;
}

Parts BoyJacket(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const Parts coat = {{"Coat", "rounded_box", c, "Chest", {0, 1.33, 0}, {0.43, 0.33, 0.235}, {}, mat},
                        {"Belly", "sphere", c, "Spine", {0, 1.12, 0}, {0.3, 0.27, 0.2}, {}, mat}};
    const Parts longSleeves = Pair("Sleeve", "capsule", c, "UpperArm", {0.2, 1.27, 0}, {0.115, 0.35, 0.115}, {}, mat) +
                              Pair("Forearm", "capsule", c, "LowerArm", {0.2, 1.0, 0}, {0.1, 0.3, 0.1}, {}, mat);
    const Parts shortSleeves = Pair("Sleeve", "capsule", c, "UpperArm", {0.2, 1.33, 0}, {0.12, 0.2, 0.12}, {}, mat);
    const auto front = [](const Vec3& color, const std::string& m = {}) {
        return Part{"Front", "rounded_box", color, "Chest", {0, 1.3, 0.11}, {0.13, 0.26, 0.03}, {}, m};
    };
    if (style == "casual")
        return coat + shortSleeves + front(a) + Part{"Collar", "torus", a, "Chest", {0, 1.48, 0}, {0.17, 0.1, 0.15}};
    if (style == "suit")
        return coat + longSleeves + front(a) + Part{"Tie", "rounded_box", {0.75, 0.1, 0.15}, "Chest", {0, 1.31, 0.13}, {0.035, 0.22, 0.012}} +
               Pair("Lapel", "rounded_box", Mix(c, kWhite, 0.12), "Chest", {0.06, 1.34, 0.12}, {0.045, 0.22, 0.02}, Vec3{0, 0, 16});
    if (style == "sporty")
        return coat + longSleeves + Part{"Zip", "rounded_box", a, "Chest", {0, 1.3, 0.12}, {0.02, 0.3, 0.01}} +
               Pair("Stripe", "capsule", a, "UpperArm", {0.25, 1.27, 0}, {0.02, 0.33, 0.02});
    if (style == "prince")
        return coat + longSleeves + Part{"Sash", "rounded_box", a, "Chest", {0, 1.32, 0.12}, {0.06, 0.36, 0.015}, Vec3{0, 0, 35}, "gold"} +
               Pair("Epaulette", "sphere_half", a, "UpperArm", {0.21, 1.42, 0}, {0.14, 0.06, 0.14}, {}, "gold");
    if (style == "beach") return coat + shortSleeves + front(kWhite);
    if (style == "winter")
        return coat + longSleeves +
               Parts{{"Scarf", "torus", a, "Chest", {0, 1.47, 0.01}, {0.22, 0.3, 0.2}},
                     {"Tail", "rounded_box", a, "Chest", {0.06, 1.32, 0.13}, {0.06, 0.22, 0.03}},
                     {"Hem", "cylinder", c, "Hips", {0, 0.96, 0}, {0.33, 0.22, 0.24}, {}, mat}};
    if (style == "rocker")
        return coat + longSleeves + front(a) +
               Pair("Lapel", "rounded_box", c, "Chest", {0.07, 1.36, 0.12}, {0.05, 0.2, 0.02}, Vec3{0, 0, 20}, mat);
    throw StageError("looks.json: outfit style " + style + " has no jacket");
}

Parts BoyTrousers(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const std::map<std::string, Vec3> colors = {{"casual", a}, {"suit", c}, {"sporty", c}, {"prince", kWhite},
                                                {"beach", a}, {"winter", {0.22, 0.2, 0.22}}, {"rocker", c}};
    const auto found = colors.find(style);
    if (found == colors.end()) throw StageError("looks.json: outfit style " + style + " has no trousers");
    const Vec3 color = found->second;
    const std::string m = style == "sporty" ? mat : "";
    const Part seat{"Seat", "sphere", color, "Hips", {0, 1.0, 0}, {0.32, 0.23, 0.215}, {}, m};
    if (style == "beach")
        return Parts{seat} + Pair("Leg", "capsule", color, "UpperLeg", {0.1, 0.8, 0}, {0.17, 0.3, 0.17}, {}, "cloth_floral");
    return Parts{seat} + Pair("Upper", "capsule", color, "UpperLeg", {0.1, 0.74, 0}, {0.165, 0.54, 0.165}, {}, m) +
           Pair("Lower", "capsule", color, "LowerLeg", {0.1, 0.28, 0}, {0.13, 0.5, 0.13}, {}, m);
}

Parts BoyShoes(const std::string& style, const Vec3& c, const Vec3& a, const std::string&) {
    if (style == "beach") return Pair("Flip", "rounded_box", a, "Foot", {0.1, 0.01, 0.06}, {0.11, 0.02, 0.26});
    const Vec3 leather{0.35, 0.22, 0.14};
    if (style == "winter")
        return Pair("Boot", "rounded_box", leather, "Foot", {0.1, 0.06, 0.06}, {0.13, 0.12, 0.27}) +
               Pair("Shaft", "cylinder", leather, "LowerLeg", {0.1, 0.14, 0}, {0.14, 0.18, 0.14});
    const std::map<std::string, Vec3> colors = {{"casual", kWhite}, {"suit", {0.1, 0.07, 0.05}}, {"sporty", kWhite},
                                                {"prince", {0.1, 0.1, 0.12}}, {"rocker", {0.08, 0.08, 0.08}}};
    const auto found = colors.find(style);
    if (found == colors.end()) throw StageError("looks.json: outfit style " + style + " has no shoes");
    Parts shoe = Pair("Shoe", "rounded_box", found->second, "Foot", {0.1, 0.05, 0.06}, {0.12, 0.095, 0.27});
    if (style == "casual" || style == "sporty")
        shoe = shoe + Pair("Sole", "rounded_box", style == "sporty" ? a : c, "Foot", {0.1, 0.012, 0.06}, {0.126, 0.025, 0.275});
    return shoe;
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
    for (const Json& outfit : lib.at("manClothsList")) {
        const std::string name = outfit.at("name");
        if (!looks.contains(name)) throw StageError("looks.json: no look for the outfit " + name);
        const Json& look = looks.at(name);
        std::string base = name;
        for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const std::string style = look.at("style");
        const Vec3 c = Vec3From(look.at("color")), a = Vec3From(look.at("accent"));
        const std::string mat = PatternMaterial(look.at("pattern"));
        using Maker = Parts (*)(const std::string&, const Vec3&, const Vec3&, const std::string&);
        for (const auto& [partName, make] : {std::pair<const char*, Maker>{"jacket", BoyJacket}, {"trousers", BoyTrousers},
                                              {"shoes", BoyShoes}})
            pieces.push_back(Group(base + "_" + partName, WornParts(sk, owner, make(style, c, a, mat)), false));
    }
    for (const char* state : {"idle", "run"}) RequireClip(state);
    const Json animator = {{"type", "Animator"}, {"states", {"idle", "run", "proposal", "hug", "kiss"}},
                           {"clipLengths", {2.0, 0.6, 2.0, 3.0, 2.5}}, {"transitions", BoyTransitions()}};
    // Out of sight until a romance scene shows him.
    return Node("NpcMan", {FromGame(Poses::ManNpcOriginalPos), FromGame(Poses::ManNpcOriginalRot)}, {
        animator,
        Json{{"type", "NpcMan"}, {"animator", owner}},
        Json{{"type", "ProceduralRig"},
             {"clips", {"proposal=" + RequireClip("kneel"), "hug=" + RequireClip("embrace"), "kiss=" + RequireClip("lean")}},
             {"runSpeed", 4.0}},
        CharacterSkin("NpcMan"),
        Json{{"type", "FaceExpressions"}, {"states", {"proposal=smile", "hug=joy", "kiss=joy"}}},
        Json{{"type", "BlobShadow"}, {"radius", 0.36}, {"opacity", 0.4}},
    }, {Group("Outfits", pieces), SkeletonNode(sk, {}, {{"HandR", {HeldRose()}}})}, false);
}

} // namespace stagegen
