// The runway's ground: its tiles with the trap's opening, the catwalk's trim and the pit under
// the trap.
#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// A box from xFrom to xTo whose upper face lies at yTop. The z ends go from high to low: the depth
// is zFrom - zTo, so swapped ends would make it negative.
Json Tile(const std::string& name, Num xFrom, Num xTo, Num zFrom, Num zTo, Num yTop = kGroundTop, Num thickness = 0.5) {
    return Mesh(name, "box", {1, 1, 1}, {(xFrom + xTo) / 2, yTop - thickness / 2, (zFrom + zTo) / 2},
                {xTo - xFrom, thickness, zFrom - zTo}, {}, "land_sand");
}

Num Min(Num a, Num b) { return b < a ? b : a; }
Num Max(Num a, Num b) { return b > a ? b : a; }

} // namespace

Json Land(const std::string& name, Num zFrom, Num zTo, int pieces) {
    const Num left = kRunwayX - kRunwayWidth / 2, right = kRunwayX + kRunwayWidth / 2;
    const Num holeFront = kTrapZ + kHole / 2, holeBack = kTrapZ - kHole / 2;
    std::vector<Num> cuts;
    // Neighbouring rows share a cut, so they meet without a gap: 8 to -80 in 4 pieces cuts at 8,
    // -14, -36, -58 and -80. pieces must be at least 1.
    for (int i = 0; i <= pieces; ++i) cuts.push_back(zFrom - (zFrom - zTo) * i / pieces);
    Nodes children;
    for (int i = 0; i < pieces; ++i) {
        const Num a = cuts[i], b = cuts[i + 1];
        // The part of the row that the opening takes; front at or below back means they miss or
        // only touch. With an opening from 0.5 to -0.5, a row from 2 to -2 becomes a tile from 2
        // to 0.5, two side strips, and a tile from -0.5 to -2. An opening across a cut is shared
        // by both rows.
        const Num front = Min(a, holeFront), back = Max(b, holeBack);
        const std::string tile = name + Format("_Tile%d", i);
        if (front <= back) {
            children.push_back(Tile(tile, left, right, a, b));
            continue;
        }
        // Whole rows before and after the opening, and strips either side of it.
        if (a > holeFront) children.push_back(Tile(tile, left, right, a, holeFront));
        // Both strips keep a positive width only while the opening lies inside the runway's edges.
        children.push_back(Tile(tile + "L", left, kTrapX - kHole / 2, front, back));
        children.push_back(Tile(tile + "R", kTrapX + kHole / 2, right, front, back));
        if (b < holeBack) children.push_back(Tile(tile + "B", left, right, holeBack, b));
    }
    // The ground beside the catwalk, and behind its start and past its end where cameras look.
    const Num wide = 40.0;
    children.push_back(Tile(name + "_GroundL", left - wide, left, zFrom, zTo, kFloorY, 0.1));
    children.push_back(Tile(name + "_GroundR", right, right + wide, zFrom, zTo, kFloorY, 0.1));
    // Only a stretch reaching an end of the runway adds the 40 units beyond it, so inner stretches
    // don't cover their neighbours.
    if (zFrom >= kRunwayStart)
        children.push_back(Tile(name + "_GroundBack", left - wide, right + wide, zFrom + 40, zFrom, kFloorY, 0.1));
    if (zTo <= kRunwayEnd) children.push_back(Tile(name + "_GroundEnd", left - wide, right + wide, zTo, zTo - 40, kFloorY, 0.1));
    return Group(name, children);
}

Json Catwalk() {
    // What makes the runway a catwalk whatever the level's ground: dark glossy sides, a bright
    // edge with a row of bulbs along each side, and an arch of lights where it begins.
    const Num length = kRunwayStart - kRunwayEnd;
    const Num midZ = (kRunwayStart + kRunwayEnd) / 2;
    Nodes parts;
    for (const auto& [side, sign] : {std::pair{"L", -1}, std::pair{"R", 1}}) {
        // Centred 3.03 out and 0.06 wide, the side's inner face meets the tiles' edge at 3.0.
        const Num x = kRunwayX + Num(sign) * (kRunwayWidth / 2 + 0.03);
        parts.push_back(Mesh(std::string("Side") + side, "box", {0.16, 0.12, 0.2}, {x, kGroundTop - 0.25, midZ}, {0.06, 0.5, length},
                             {}, "lacquer"));
        parts.push_back(Mesh(std::string("Edge") + side, "box", {1.0, 0.9, 0.95}, {x - Num(sign) * 0.12, kGroundTop + 0.012, midZ},
                             {0.3, 0.024, length}, {}, "lacquer"));
    }
    Nodes bulbs;
    // 88 / 2 gives 44 bulbs a side, from z 7 to -79, one unit in from either end and level with
    // the edge strip's top.
    for (int i = 0; i < static_cast<int>((length / 2.0).v); ++i) {
        const Num z = kRunwayStart - 1.0 - Num(i) * 2.0;
        for (int sign : {-1, 1})
            bulbs.push_back(Mesh(Format("Bulb%d%s", i, sign < 0 ? "L" : "R"), "sphere_half", {1.0, 0.95, 0.8},
                                 {kRunwayX + Num(sign) * (kRunwayWidth / 2 - 0.09), kGroundTop + 0.024, z}, {0.14, 0.14, 0.14}, {},
                                 "glow_warm"));
    }
    const Num archZ = kRunwayStart + 0.5;
    const Vec3 frame{0.95, 0.45, 0.7};
    Nodes arch = {
        Mesh("PillarL", "rounded_box", frame, {kRunwayX - 3.4, 2.6, archZ}, {0.5, 5.2, 0.5}, {}, "lacquer"),
        Mesh("PillarR", "rounded_box", frame, {kRunwayX + 3.4, 2.6, archZ}, {0.5, 5.2, 0.5}, {}, "lacquer"),
        Mesh("Header", "rounded_box", frame, {kRunwayX, 5.3, archZ}, {7.3, 0.7, 0.5}, {}, "lacquer"),
        Mesh("Star", "star", {1.0, 0.82, 0.25}, {kRunwayX, 6.3, archZ}, {1.3, 1.3, 0.35}, {}, "gold"),
    };
    // The lamps span -3 to 3 about the centre. The header is 0.25 deep either way, so an offset of
    // 0.27 makes them stand out towards the runway.
    for (int i = 0; i < 9; ++i)
        arch.push_back(Mesh(Format("Lamp%d", i), "sphere", {1.0, 0.95, 0.8}, {kRunwayX - 3.0 + Num(i) * 0.75, 5.3, archZ - 0.27},
                            {0.22, 0.22, 0.1}, {}, "glow_warm"));
    return Group("Catwalk", parts + Nodes{Group("Bulbs", bulbs), Group("Arch", arch)});
}

Json TrapPit() {
    // The shaft under the hatch's opening down to the pool.
    const Num half = kHole / 2;
    // The walls end at kFloorY, which is also the underside of the runway's 0.5 thick tiles.
    const Num height = kFloorY - kPoolDepth;
    const Num y = kPoolDepth + height / 2;
    const Vec3 tiles{0.55, 0.8, 0.9};
    // Walls stand just outside the opening, keeping all of kHole clear; front and back are 0.2
    // wider to close the corners.
    return Group("TrapPit",
                 {
                     Mesh("WallF", "box", tiles, {kTrapX, y, kTrapZ + half + 0.05}, {kHole + 0.2, height, 0.1}, {}, "pool_tiles"),
                     Mesh("WallB", "box", tiles, {kTrapX, y, kTrapZ - half - 0.05}, {kHole + 0.2, height, 0.1}, {}, "pool_tiles"),
                     Mesh("WallL", "box", tiles, {kTrapX - half - 0.05, y, kTrapZ}, {0.1, height, kHole}, {}, "pool_tiles"),
                     Mesh("WallR", "box", tiles, {kTrapX + half + 0.05, y, kTrapZ}, {0.1, height, kHole}, {}, "pool_tiles"),
                 });
}

} // namespace stagegen
