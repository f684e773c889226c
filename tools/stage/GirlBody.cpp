// The girls' bodies, faces and their own hair under any wig.
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {

const GirlLook& GirlLookOf(const std::string& name) {
    static const std::map<std::string, GirlLook> looks = {
        // The player: fair skin, warm chestnut hair with a straight fringe, brown eyes.
        {"Player", {{1.0, 0.84, 0.74}, {0.45, 0.25, 0.13}, {0.32, 0.17, 0.08}, {0.93, 0.38, 0.45}, "straight", false}},
        // The rival: a warmer tan, blue-black hair swept to one side, violet eyes and a beauty mark.
        {"Npc", {{0.87, 0.64, 0.49}, {0.12, 0.1, 0.18}, {0.45, 0.18, 0.62}, {0.75, 0.12, 0.3}, "swept", true}},
    };
    const auto found = looks.find(name);
    if (found == looks.end()) throw StageError("no girl look for " + name);
    return found->second;
}

const Skeleton& GirlSkeleton() {
    static const Skeleton sk = HumanSkeleton({.hips = 0.93, .spine = 0.09, .chest = 0.14, .neck = 0.17, .head = 0.06,
                                              .shoulderX = 0.155, .shoulderY = 0.13, .upperArm = 0.25, .lowerArm = 0.23,
                                              .hipX = 0.085, .hipY = -0.03, .upperLeg = 0.43, .lowerLeg = 0.4});
    return sk;
}

Shape HairCap() { return {HeadPoint(0, 0.04, -0.018), {0.335, 0.33, 0.325}}; }
Shape HairSides() { return {HeadPoint(0, -0.005, -0.05), {0.345, 0.265, 0.31}}; }

Shape OverHair(const Shape& shape, Num grow) {
    return {shape.at, {shape.size[0] * grow, shape.size[1] * grow, shape.size[2] * grow}};
}

namespace {

// Big eyes with a shine, lashes, rosy cheeks, a small smile.
Parts GirlFace(const GirlLook& look) {
    const Num eyeY = -0.025, eyeX = 0.058;
    Parts parts = Pair("Eye", "sphere", look.eyes, "Head", HeadPoint(eyeX, eyeY, 0.132), {0.062, 0.08, 0.03}, {}, "eye");
    // Both shines on the same side, as from one light.
    for (const auto& [s, x] : {std::pair{"R", eyeX}, std::pair{"L", -eyeX}})
        parts.push_back({std::string("Shine") + s, "sphere", kWhite, "Head", HeadPoint(x + 0.012, eyeY + 0.02, 0.146),
                         {0.018, 0.02, 0.01}, {}, "glow_white"});
    // A thick upper lash line hugging the top of each eye, with a flick at the outer corner; the
    // rival's flick is longer, like a winged liner.
    const Vec3 lash{0.16, 0.08, 0.09};
    const Num flick = look.fringe == "swept" ? 0.032 : 0.022;
    parts = parts + Pair("Lash", "sphere", lash, "Head", HeadPoint(eyeX, eyeY + 0.033, 0.136), {0.074, 0.02, 0.024},
                         Vec3{0, 0, -6});
    parts = parts + Pair("Flick", "box", lash, "Head", HeadPoint(eyeX + 0.037, eyeY + 0.033, 0.13), {flick, 0.008, 0.012},
                         Vec3{0, -25, 28});
    parts = parts + Pair("Blush", "sphere", {1.0, 0.58, 0.62}, "Head", HeadPoint(0.092, -0.072, 0.098), {0.052, 0.026, 0.02});
    parts.push_back({"Smile", "sphere_half", look.lips, "Head", HeadPoint(0, -0.08, 0.13), {0.048, 0.04, 0.016}, Vec3{0, 0, 180}});
    if (look.mole)
        parts.push_back({"BeautyMark", "sphere", {0.25, 0.12, 0.1}, "Head", HeadPoint(0.05, -0.095, 0.118), {0.012, 0.012, 0.008}});
    return parts;
}

// Her own short hair under any wig: a cap over the crown and her fringe. Every hair piece
// draws a slightly bigger cap, so this never shows through.
Parts BaseHair(const GirlLook& look) {
    const Vec3& hair = look.hair;
    Parts parts = {{"HairCap", "sphere", hair, "Head", HairCap().at, HairCap().size, {}, "hair"},
                   {"HairSides", "sphere", hair, "Head", HairSides().at, HairSides().size, {}, "hair"}};
    if (look.fringe == "swept")
        parts.push_back({"Fringe", "sphere", hair, "Head", HeadPoint(-0.03, 0.07, 0.1), {0.3, 0.09, 0.09}, Vec3{10, 0, -18}, "hair"});
    else
        parts.push_back({"Fringe", "sphere", hair, "Head", HeadPoint(0, 0.072, 0.1), {0.28, 0.09, 0.09}, Vec3{10, 0, 0}, "hair"});
    return parts;
}

} // namespace

Parts GirlBody(const GirlLook& look) {
    const Vec3& skin = look.skin;
    const Vec3 shade = Mix(skin, {0.8, 0.45, 0.4}, 0.18);
    Parts parts = {
        {"Pelvis", "sphere", skin, "Hips", {0, 0.93, 0}, {0.27, 0.2, 0.19}, {}, "skin"},
        {"Waist", "capsule", skin, "Spine", {0, 1.05, 0}, {0.2, 0.24, 0.15}, {}, "skin"},
        {"Torso", "capsule", skin, "Chest", {0, 1.2, 0}, {0.265, 0.3, 0.175}, {}, "skin"},
        {"NeckSkin", "cylinder", shade, "Neck", {0, 1.36, 0}, {0.065, 0.12, 0.065}, {}, "skin"},
        {"HeadSkin", "sphere", skin, "Head", kHead, kHeadSize, {}, "skin"},
    };
    parts = parts + Pair("UpperArm", "capsule", skin, "UpperArm", {0.155, 1.165, 0}, {0.075, 0.3, 0.075}, {}, "skin");
    parts = parts + Pair("LowerArm", "capsule", skin, "LowerArm", {0.155, 0.925, 0}, {0.062, 0.27, 0.062}, {}, "skin");
    parts = parts + Pair("Hand", "sphere", skin, "Hand", {0.155, 0.765, 0.005}, {0.06, 0.1, 0.052}, {}, "skin");
    parts = parts + Pair("Thigh", "capsule", skin, "UpperLeg", {0.085, 0.68, 0}, {0.13, 0.5, 0.13}, {}, "skin");
    parts = parts + Pair("Shin", "capsule", skin, "LowerLeg", {0.085, 0.27, 0}, {0.095, 0.46, 0.095}, {}, "skin");
    parts = parts + Pair("FootSkin", "sphere", skin, "Foot", {0.085, 0.04, 0.05}, {0.085, 0.07, 0.2}, {}, "skin");
    return parts + GirlFace(look) + BaseHair(look);
}

} // namespace stagegen
