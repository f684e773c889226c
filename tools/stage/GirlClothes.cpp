// The catalogue's hair as parts on the girl's bones.
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {

// Each style returns its complete list, always with a cap and sides grown over her own hair. All
// parts ride the Head bone but are placed in character space. The pattern's material goes on the
// hair alone; accents take gold or none.
Parts HairParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat) {
    const Shape cap0 = OverHair(HairCap()), sides0 = OverHair(HairSides());
    const Part cap{"Cap", "sphere", c, "Head", cap0.at, cap0.size, {}, mat};
    const Part sides{"Sides", "sphere", c, "Head", sides0.at, sides0.size, {}, mat};
    const Part fringe{"Bangs", "sphere", c, "Head", HeadPoint(0, 0.075, 0.108), {0.3, 0.1, 0.12}, Vec3{10, 0, 0}, mat};
    if (style == "pixie") {
        Parts spikes;
        // Columns are x, z, then the turns about x and z; the height is the same for all three.
        const Num spots[][4] = {{-0.06, 0.02, 20, 25}, {0.02, 0.04, 25, -5}, {0.08, -0.03, 5, -30}};
        int i = 0;
        for (const auto& [x, z, rx, rz] : spots)
            spikes.push_back(
                {Format("Spike%d", i++), "cone", c, "Head", HeadPoint(x, 0.17, z), {0.08, 0.12, 0.08}, Vec3{rx, 0, rz}, mat});
        // Takes the place of the shared fringe: shifted toward her right and tilted about z.
        const Part swept{"Bangs", "sphere", c, "Head", HeadPoint(0.03, 0.09, 0.1), {0.31, 0.1, 0.14}, Vec3{0, 0, 16}, mat};
        // Naming Parts matters here: a bare braced list cannot be an operand of +.
        return Parts{cap, sides, swept} + spikes;
    }
    if (style == "bob") {
        // Chin length all round, a blunt fringe and a clip.
        const Shape wide = OverHair(HairSides(), 1.13);
        // The wider sides grow from her own shape, not from sides0, so the factors don't multiply:
        // 0.345 * 1.13 is about 0.39.
        return {cap,
                {"Sides", "sphere", c, "Head", wide.at, wide.size, {}, mat},
                {"Bangs", "sphere", c, "Head", HeadPoint(0, 0.08, 0.11), {0.31, 0.085, 0.12}, Vec3{8, 0, 0}, mat},
                {"Clip", "rounded_box", a, "Head", HeadPoint(0.1, 0.09, 0.12), {0.06, 0.018, 0.02}, Vec3{0, 0, -20}, "gold"}};
    }
    if (style == "curly") {
        Parts curls;
        // Offsets from the head's centre: two mirrored pairs, then two curls on the midline at the
        // back.
        const Vec3 spots[] = {{0.15, -0.05, 0.0},    {-0.15, -0.05, 0.0}, {0.12, -0.14, -0.06},
                              {-0.12, -0.14, -0.06}, {0.0, -0.08, -0.14}, {0.0, 0.12, -0.1}};
        int i = 0;
        for (const Vec3& s : spots)
            curls.push_back({Format("Curl%d", i++), "sphere", c, "Head", HeadPoint(s[0], s[1], s[2]), {0.14, 0.14, 0.14}, {}, mat});
        return Parts{cap, sides, fringe} + curls +
               Part{"Flower", "star", a, "Head", HeadPoint(0.14, 0.09, 0.06), {0.08, 0.08, 0.03}, Vec3{0, 60, 0}};
    }
    // Pair wants a position in character space, so the head's height is added by hand; its x and z
    // are 0. The right tail is centred at y 1.42, and the left one gets x -0.2 and a z turn of
    // -12.
    if (style == "twintails")
        return Parts{cap, sides, fringe} +
               Pair("Tail", "capsule", c, "Head", {0.2, kHead[1] - 0.12, -0.05}, {0.1, 0.36, 0.1}, Vec3{10, 0, 12}, mat) +
               Pair("Tie", "sphere", a, "Head", {0.18, kHead[1] + 0.04, -0.05}, {0.06, 0.06, 0.06});
    if (style == "bun")
        return {cap,
                sides,
                fringe,
                {"Bun", "sphere", c, "Head", HeadPoint(0, 0.2, -0.05), {0.16, 0.15, 0.16}, {}, mat},
                {"Band", "torus", a, "Head", HeadPoint(0, 0.16, -0.045), {0.15, 0.12, 0.15}, Vec3{-15, 0, 0}, "gold"}};
    if (style == "ponytail")
        return {cap,
                sides,
                fringe,
                {"Tie", "sphere", a, "Head", HeadPoint(0, 0.08, -0.16), {0.07, 0.07, 0.07}},
                {"Tail", "capsule", c, "Head", HeadPoint(0, -0.1, -0.23), {0.1, 0.38, 0.1}, Vec3{-25, 0, 0}, mat}};
    if (style == "braid") {
        Parts braid, flowers;
        // One braid on her right side, each step lower, further out and further forward. The last,
        // i = 2, sits at (0.13, -0.30, 0.10) from the head's centre.
        for (int i = 0; i < 3; ++i)
            braid.push_back({Format("Braid%d", i),
                             "sphere",
                             c,
                             "Head",
                             HeadPoint(0.1 + 0.015 * Num(i), -0.13 - 0.085 * Num(i), 0.02 + 0.04 * Num(i)),
                             {0.085, 0.1, 0.085},
                             {},
                             mat});
        // x and z only, at one height; the middle bloom is further forward, so the three follow
        // the curve of the brow.
        const Num spots[][2] = {{-0.1, 0.06}, {0.0, 0.1}, {0.1, 0.06}};
        int i = 0;
        for (const auto& [x, z] : spots)
            flowers.push_back({Format("Bloom%d", i++), "sphere", a, "Head", HeadPoint(x, 0.15, z), {0.05, 0.05, 0.05}});
        return Parts{cap, sides, fringe} + braid + flowers;
    }
    if (style == "long")
        return Parts{cap,
                     sides,
                     fringe,
                     {"Back", "rounded_box", c, "Head", HeadPoint(0, -0.17, -0.1), {0.34, 0.5, 0.12}, {}, mat},
                     {"Band", "torus", a, "Head", HeadPoint(0, 0.1, 0.0), {0.33, 0.05, 0.33}, Vec3{-25, 0, 0}}} +
               Pair("Strand", "capsule", c, "Head", {0.135, kHead[1] - 0.17, 0.05}, {0.075, 0.36, 0.075}, {}, mat);
    // Reached only when no style matched, since every branch above returns. A new style needs its
    // own branch.
    throw StageError("looks.json: hair style " + style + " has no shape");
}

} // namespace stagegen
