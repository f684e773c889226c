// The catalogue's hair, tops, pants, shoes and hats as parts on the girl's bones.
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {

Parts HairParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const Shape cap0 = OverHair(HairCap()), sides0 = OverHair(HairSides());
    const Part cap{"Cap", "sphere", c, "Head", cap0.at, cap0.size, {}, mat};
    const Part sides{"Sides", "sphere", c, "Head", sides0.at, sides0.size, {}, mat};
    const Part fringe{"Bangs", "sphere", c, "Head", HeadPoint(0, 0.075, 0.108), {0.3, 0.1, 0.12}, Vec3{10, 0, 0}, mat};
    if (style == "pixie") {
        Parts spikes;
        const Num spots[][4] = {{-0.06, 0.02, 20, 25}, {0.02, 0.04, 25, -5}, {0.08, -0.03, 5, -30}};
        int i = 0;
        for (const auto& [x, z, rx, rz] : spots)
            spikes.push_back({Format("Spike%d", i++), "cone", c, "Head", HeadPoint(x, 0.17, z), {0.08, 0.12, 0.08}, Vec3{rx, 0, rz}, mat});
        const Part swept{"Bangs", "sphere", c, "Head", HeadPoint(0.03, 0.09, 0.1), {0.31, 0.1, 0.14}, Vec3{0, 0, 16}, mat};
        return Parts{cap, sides, swept} + spikes;
    }
    if (style == "bob") {
        // Chin length all round, a blunt fringe and a clip.
        const Shape wide = OverHair(HairSides(), 1.13);
        return {cap, {"Sides", "sphere", c, "Head", wide.at, wide.size, {}, mat},
                {"Bangs", "sphere", c, "Head", HeadPoint(0, 0.08, 0.11), {0.31, 0.085, 0.12}, Vec3{8, 0, 0}, mat},
                {"Clip", "rounded_box", a, "Head", HeadPoint(0.1, 0.09, 0.12), {0.06, 0.018, 0.02}, Vec3{0, 0, -20}, "gold"}};
    }
    if (style == "curly") {
        Parts curls;
        const Vec3 spots[] = {{0.15, -0.05, 0.0}, {-0.15, -0.05, 0.0}, {0.12, -0.14, -0.06},
                              {-0.12, -0.14, -0.06}, {0.0, -0.08, -0.14}, {0.0, 0.12, -0.1}};
        int i = 0;
        for (const Vec3& s : spots)
            curls.push_back({Format("Curl%d", i++), "sphere", c, "Head", HeadPoint(s[0], s[1], s[2]), {0.14, 0.14, 0.14}, {}, mat});
        return Parts{cap, sides, fringe} + curls +
               Part{"Flower", "star", a, "Head", HeadPoint(0.14, 0.09, 0.06), {0.08, 0.08, 0.03}, Vec3{0, 60, 0}};
    }
    if (style == "twintails")
        return Parts{cap, sides, fringe} +
               Pair("Tail", "capsule", c, "Head", {0.2, kHead[1] - 0.12, -0.05}, {0.1, 0.36, 0.1}, Vec3{10, 0, 12}, mat) +
               Pair("Tie", "sphere", a, "Head", {0.18, kHead[1] + 0.04, -0.05}, {0.06, 0.06, 0.06});
    if (style == "bun")
        return {cap, sides, fringe, {"Bun", "sphere", c, "Head", HeadPoint(0, 0.2, -0.05), {0.16, 0.15, 0.16}, {}, mat},
                {"Band", "torus", a, "Head", HeadPoint(0, 0.16, -0.045), {0.15, 0.12, 0.15}, Vec3{-15, 0, 0}, "gold"}};
    if (style == "ponytail")
        return {cap, sides, fringe, {"Tie", "sphere", a, "Head", HeadPoint(0, 0.08, -0.16), {0.07, 0.07, 0.07}},
                {"Tail", "capsule", c, "Head", HeadPoint(0, -0.1, -0.23), {0.1, 0.38, 0.1}, Vec3{-25, 0, 0}, mat}};
    if (style == "braid") {
        Parts braid, flowers;
        for (int i = 0; i < 3; ++i)
            braid.push_back({Format("Braid%d", i), "sphere", c, "Head",
                             HeadPoint(0.1 + 0.015 * Num(i), -0.13 - 0.085 * Num(i), 0.02 + 0.04 * Num(i)), {0.085, 0.1, 0.085}, {}, mat});
        const Num spots[][2] = {{-0.1, 0.06}, {0.0, 0.1}, {0.1, 0.06}};
        int i = 0;
        for (const auto& [x, z] : spots)
            flowers.push_back({Format("Bloom%d", i++), "sphere", a, "Head", HeadPoint(x, 0.15, z), {0.05, 0.05, 0.05}});
        return Parts{cap, sides, fringe} + braid + flowers;
    }
    if (style == "long")
        return Parts{cap, sides, fringe, {"Back", "rounded_box", c, "Head", HeadPoint(0, -0.17, -0.1), {0.34, 0.5, 0.12}, {}, mat},
                     {"Band", "torus", a, "Head", HeadPoint(0, 0.1, 0.0), {0.33, 0.05, 0.33}, Vec3{-25, 0, 0}}} +
               Pair("Strand", "capsule", c, "Head", {0.135, kHead[1] - 0.17, 0.05}, {0.075, 0.36, 0.075}, {}, mat);
    throw StageError("looks.json: hair style " + style + " has no shape");
}

namespace {

// Sleeves down the arms: "short", "elbow" or "long".
Parts Sleeves(const Vec3& c, const std::string& mat, const std::string& length, bool puff = false, Num width = 0.1) {
    const bool isShort = length == "short";
    Parts parts = Pair("Sleeve", "capsule", c, "UpperArm", {0.155, isShort ? Num(1.22) : Num(1.17), 0},
                       {width, isShort ? Num(0.17) : Num(0.3), width}, {}, mat);
    if (puff) parts = Pair("Puff", "sphere", c, "UpperArm", {0.16, 1.25, 0}, {0.13, 0.13, 0.13}, {}, mat);
    if (length == "long")
        parts = parts + Pair("Cuffed", "capsule", c, "LowerArm", {0.155, 0.935, 0}, {width * 0.85, 0.26, width * 0.85}, {}, mat);
    return parts;
}

Parts Bodice(const Vec3& c, const std::string& mat, const Vec3& chest = {0.29, 0.32, 0.195}, bool waist = true) {
    Parts parts = {{"Chest", "capsule", c, "Chest", {0, 1.205, 0.002}, chest, {}, mat}};
    if (waist) parts.push_back({"Middle", "capsule", c, "Spine", {0, 1.05, 0}, {0.22, 0.25, 0.168}, {}, mat});
    return parts;
}

// The seat is a capsule lying across the hips, round at both sides.
Part Seat(const Vec3& c, const std::string& mat) {
    return {"Seat", "capsule", c, "Hips", {0, 0.925, 0}, {0.225, 0.3, 0.212}, Vec3{0, 0, 90}, mat};
}

Parts ShortsParts(const Vec3& c, const std::string& mat, Num leg = 0.2) {
    return Parts{Seat(c, mat)} + Pair("Leg", "capsule", c, "UpperLeg", {0.085, 0.9 - leg / 2 - 0.02, 0}, {0.145, leg + 0.08, 0.145}, {}, mat);
}

Parts LongLegs(const Vec3& c, const std::string& mat, Num width = 1.0, bool flare = false) {
    Parts parts = Pair("Upper", "capsule", c, "UpperLeg", {0.085, 0.68, 0}, {0.145 * width, 0.51, 0.145 * width}, {}, mat);
    if (flare)
        return parts + Pair("Flare", "cone_frustum", c, "LowerLeg", {0.085, 0.24, 0}, {0.22, 0.44, 0.22}, Vec3{0, 0, 180}, mat);
    return parts + Pair("Lower", "capsule", c, "LowerLeg", {0.085, 0.26, 0}, {0.11 * width, 0.47, 0.11 * width}, {}, mat);
}

// A flared skirt from the waist (the mesh is 0.4 of its hem wide at the top); hem widths from
// 0.6 clear the hips.
Part Skirt(const Vec3& c, const std::string& mat, Num length, Num hem) {
    const Num top = 1.02;
    return {"Skirt", "skirt", c, "Hips", {0, top - length / 2, 0}, {hem, length, hem * 0.85}, {}, mat};
}

const Vec3 kNarrowChest{0.285, 0.28, 0.195};

} // namespace

Parts TopParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const Part collar{"Collar", "torus", a, "Chest", {0, 1.325, 0}, {0.13, 0.08, 0.12}};
    if (style == "tee") return Bodice(c, mat) + Sleeves(c, mat, "short") + collar;
    if (style == "blouse")
        return Bodice(c, mat) + Sleeves(c, mat, "long", true, 0.09) +
               Parts{{"Ruffle", "torus", a, "Chest", {0, 1.32, 0.01}, {0.17, 0.16, 0.15}},
                     {"Buttons", "rounded_box", a, "Chest", {0, 1.19, 0.098}, {0.025, 0.16, 0.01}}};
    if (style == "crop")
        return Parts{{"Chest", "sphere", c, "Chest", {0, 1.22, 0.002}, {0.29, 0.22, 0.2}, {}, mat},
                     {"Hem", "torus", a, "Chest", {0, 1.14, 0.0}, {0.27, 0.1, 0.19}}} +
               Pair("Puff", "sphere", c, "UpperArm", {0.165, 1.26, 0}, {0.11, 0.1, 0.11}, {}, mat);
    if (style == "sweater")
        return Bodice(c, mat, {0.31, 0.31, 0.22}) + Sleeves(c, mat, "long", false, 0.115) +
               Parts{{"Hem", "cylinder", c, "Hips", {0, 0.975, 0}, {0.27, 0.07, 0.2}, {}, mat},
                     {"Turtle", "cylinder", a, "Neck", {0, 1.345, 0}, {0.1, 0.07, 0.1}, {}, mat}};
    if (style == "jacket")
        return Bodice(c, mat, {0.305, 0.3, 0.215}) + Sleeves(c, mat, "long", false, 0.11) +
               Parts{{"Shirt", "rounded_box", a, "Chest", {0, 1.2, 0.09}, {0.09, 0.22, 0.04}},
                     {"Hem", "cylinder", c, "Hips", {0, 0.98, 0}, {0.27, 0.08, 0.2}, {}, mat}} +
               Pair("Lapel", "rounded_box", Mix(c, kWhite, 0.15), "Chest", {0.05, 1.22, 0.098}, {0.035, 0.2, 0.02}, Vec3{0, 0, 14});
    if (style == "tank")
        return Bodice(c, mat, kNarrowChest) + Pair("Strap", "rounded_box", a, "Chest", {0.09, 1.31, 0.0}, {0.035, 0.06, 0.18});
    if (style == "sundress")
        return Bodice(c, mat, kNarrowChest) +
               Parts{Skirt(c, mat, 0.55, 0.7), {"Sash", "torus", a, "Spine", {0, 1.0, 0}, {0.24, 0.12, 0.18}}} +
               Pair("Strap", "rounded_box", a, "Chest", {0.09, 1.31, 0.0}, {0.035, 0.06, 0.18});
    if (style == "minidress")
        return Bodice(c, mat, kNarrowChest) +
               Parts{Skirt(c, mat, 0.33, 0.6), {"Bow", "sphere", a, "Spine", {0, 1.02, 0.08}, {0.1, 0.06, 0.04}}} +
               Pair("Puff", "sphere", c, "UpperArm", {0.165, 1.26, 0}, {0.11, 0.1, 0.11}, {}, mat);
    if (style == "jumpsuit")
        return Bodice(c, mat) + Sleeves(c, mat, "long", false, 0.1) + Seat(c, mat) + LongLegs(c, mat) +
               Part{"Belt", "torus", a, "Spine", {0, 0.99, 0}, {0.24, 0.14, 0.18}};
    if (style == "gown")
        return Bodice(c, mat, kNarrowChest) +
               Parts{Skirt(c, mat, 1.02, 1.05), {"Sash", "torus", a, "Spine", {0, 1.0, 0}, {0.24, 0.14, 0.18}, {}, "gold"}} +
               Pair("Puff", "sphere", a, "UpperArm", {0.165, 1.26, 0}, {0.11, 0.1, 0.11}, {}, "gold");
    if (style == "overalls")
        // The bib and straps over a shirt in the accent colour, the legs rolled up at the cuff.
        return Bodice(a, "") + Sleeves(a, "", "short") + Seat(c, mat) + LongLegs(c, mat) +
               Part{"Bib", "rounded_box", c, "Chest", {0, 1.14, 0.085}, {0.2, 0.19, 0.05}, {}, mat} +
               Pair("Brace", "rounded_box", c, "Chest", {0.075, 1.27, 0.0}, {0.035, 0.05, 0.2}, {}, mat) +
               Pair("Button", "sphere", kGold, "Chest", {0.07, 1.225, 0.11}, {0.025, 0.025, 0.015}, {}, "gold");
    throw StageError("looks.json: top style " + style + " has no shape");
}

Parts PantsParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat, const std::string& pattern) {
    if (style == "shorts") return ShortsParts(c, mat);
    if (style == "jeans")
        return Parts{Seat(c, mat)} + LongLegs(c, mat) +
               Pair("Rip", "rounded_box", Mix(c, kWhite, 0.55), "LowerLeg", {0.085, 0.44, 0.05}, {0.06, 0.025, 0.02});
    if (style == "skirt") {
        const Part band{"Waistband", "cylinder", a, "Hips", {0, 1.0, 0}, {0.24, 0.04, 0.18}};
        // Suede strips falling from the hips, swinging at the hem.
        if (pattern == "stripes") return {Skirt(c, mat, 0.44, 0.6), band};
        // Straight and to the knee.
        return {{"Skirt", "cylinder", c, "Hips", {0, 0.8, 0}, {0.32, 0.42, 0.26}, {}, mat}, band};
    }
    if (style == "leggings")
        return Parts{{"Seat", "sphere", c, "Hips", {0, 0.93, 0}, {0.28, 0.21, 0.2}, {}, mat}} + LongLegs(c, mat, 0.93);
    if (style == "pleated") return {Skirt(c, mat, 0.36, 0.62), {"Waistband", "cylinder", a, "Hips", {0, 1.0, 0}, {0.24, 0.04, 0.18}}};
    if (style == "wide") return Parts{Seat(c, mat)} + LongLegs(c, mat, 1.25, true);
    if (style == "miniskirt")
        return {Skirt(c, mat, 0.26, 0.58), {"Belt", "cylinder", a, "Hips", {0, 1.0, 0}, {0.24, 0.04, 0.18}, {}, "gold"}};
    throw StageError("looks.json: pants style " + style + " has no shape");
}

Parts ShoeParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    if (style == "sneakers")
        return Pair("Shoe", "rounded_box", c, "Foot", {0.085, 0.05, 0.055}, {0.1, 0.085, 0.235}, {}, mat) +
               Pair("Sole", "rounded_box", a, "Foot", {0.085, 0.012, 0.055}, {0.106, 0.025, 0.24});
    if (style == "heels")
        return Pair("Shoe", "sphere", c, "Foot", {0.085, 0.042, 0.06}, {0.094, 0.075, 0.22}, {}, mat) +
               Pair("Heel", "cylinder", c, "Foot", {0.085, 0.04, -0.04}, {0.025, 0.08, 0.025}, Vec3{-12, 0, 0}, mat);
    if (style == "boots")
        return Pair("Shaft", "cylinder", c, "LowerLeg", {0.085, 0.22, 0}, {0.125, 0.3, 0.125}, {}, mat) +
               Pair("Toe", "rounded_box", c, "Foot", {0.085, 0.045, 0.055}, {0.11, 0.09, 0.23}, {}, mat) +
               Pair("Cuff", "cylinder", a, "LowerLeg", {0.085, 0.38, 0}, {0.14, 0.05, 0.14});
    if (style == "sandals")
        return Pair("Sole", "rounded_box", c, "Foot", {0.085, 0.01, 0.055}, {0.1, 0.02, 0.23}, {}, mat) +
               Pair("Strap", "rounded_box", a, "Foot", {0.085, 0.045, 0.08}, {0.095, 0.02, 0.04});
    if (style == "flats")
        return Pair("Shoe", "sphere_half", c, "Foot", {0.085, 0.0, 0.06}, {0.1, 0.17, 0.225}, {}, mat) +
               Pair("Bow", "sphere", a, "Foot", {0.085, 0.06, 0.13}, {0.04, 0.025, 0.02});
    if (style == "skates")
        return Pair("Boot", "rounded_box", c, "Foot", {0.085, 0.07, 0.04}, {0.11, 0.14, 0.23}, {}, mat) +
               Pair("Wheels", "cylinder", a, "Foot", {0.085, 0.02, 0.05}, {0.045, 0.13, 0.045}, Vec3{0, 0, 90}, "glow_cyan");
    throw StageError("looks.json: shoe style " + style + " has no shape");
}

Parts HatParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const Num top = kHead[1] + 0.17;
    if (style == "sunhat")
        return {{"Brim", "cylinder", c, "Head", {0, top, -0.01}, {0.6, 0.02, 0.6}, Vec3{-8, 0, 0}, mat},
                {"Crown", "sphere_half", c, "Head", {0, top - 0.02, -0.02}, {0.32, 0.3, 0.32}, {}, mat},
                {"Ribbon", "cylinder", a, "Head", {0, top + 0.015, -0.015}, {0.325, 0.035, 0.325}}};
    if (style == "beanie")
        return {{"Knit", "sphere_half", c, "Head", {0, top - 0.12, -0.015}, {0.37, 0.42, 0.365}, {}, mat},
                {"Cuff", "cylinder", c, "Head", {0, top - 0.1, -0.015}, {0.365, 0.07, 0.36}, {}, mat},
                {"Pompom", "sphere", a, "Head", {0, top + 0.13, -0.02}, {0.1, 0.1, 0.1}}};
    if (style == "bow") {
        Parts parts = {{"Knot", "sphere", c, "Head", {0.09, top - 0.01, 0.02}, {0.05, 0.05, 0.05}, {}, mat}};
        struct Loop { const char* side; Num dx, dy, r; };
        for (const Loop& l : {Loop{"R", 0.065, 0.03, 25}, Loop{"L", -0.065, 0.03, -25}})
            parts.push_back({std::string("Loop") + l.side, "sphere", c, "Head", {0.09 + l.dx, top + l.dy, 0.02}, {0.11, 0.08, 0.05},
                             Vec3{0, 0, l.r}, mat});
        return parts;
    }
    if (style == "cowboy")
        return {{"Brim", "cylinder", c, "Head", {0, top - 0.01, -0.01}, {0.62, 0.02, 0.52}, Vec3{-6, 0, 0}, mat},
                {"Crown", "rounded_box", c, "Head", {0, top + 0.06, -0.02}, {0.27, 0.14, 0.3}, {}, mat},
                {"Band", "cylinder", a, "Head", {0, top + 0.01, -0.02}, {0.29, 0.03, 0.31}}};
    if (style == "crown") {
        Parts points;
        const Num spots[][2] = {{0.0, 0.08}, {-0.075, 0.04}, {0.075, 0.04}};
        int i = 0;
        for (const auto& [x, z] : spots)
            points.push_back({Format("Point%d", i++), "cone", c, "Head", {x, top + 0.09, z}, {0.05, 0.08, 0.05}, {}, "gold"});
        return Parts{{"Ring", "cylinder", c, "Head", {0, top + 0.02, 0}, {0.2, 0.07, 0.2}, {}, "gold"},
                     {"Jewel", "sphere", a, "Head", {0, top + 0.02, 0.1}, {0.04, 0.04, 0.025}, {}, "glow_red"}} +
               points;
    }
    if (style == "cap")
        return {{"Crown", "sphere_half", c, "Head", {0, top - 0.1, -0.01}, {0.36, 0.36, 0.355}, {}, mat},
                {"Visor", "rounded_box", c, "Head", {0, top - 0.085, 0.2}, {0.22, 0.018, 0.16}, Vec3{-8, 0, 0}, mat},
                {"Button", "sphere", a, "Head", {0, top + 0.04, -0.01}, {0.035, 0.025, 0.035}}};
    if (style == "beret")
        return {{"Beret", "sphere", c, "Head", {0.03, top + 0.005, -0.02}, {0.37, 0.1, 0.35}, Vec3{0, 0, -10}, mat},
                {"Stem", "cylinder", a, "Head", {0.03, top + 0.06, -0.02}, {0.02, 0.03, 0.02}}};
    if (style == "tiara")
        return Parts{{"Band", "torus", c, "Head", {0, top - 0.02, 0.02}, {0.29, 0.06, 0.27}, Vec3{-25, 0, 0}, mat},
                     {"Star", "star", a, "Head", {0, top + 0.03, 0.13}, {0.07, 0.07, 0.02}, {}, "glow_pink"}} +
               Pair("Gem", "sphere", c, "Head", {0.07, top + 0.0, 0.11}, {0.03, 0.03, 0.02}, {}, "glow_cyan");
    throw StageError("looks.json: hat style " + style + " has no shape");
}

} // namespace stagegen
