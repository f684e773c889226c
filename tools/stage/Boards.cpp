// The gates: one prefab per kind of clothing, with a big picture of the kind above the runway.
#include <map>

#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// A kind needs an entry here and a branch in BoardSymbol, or building its gate throws. The map is
// built on the first call and then shared.
const std::map<std::string, Vec3>& BoardColors() {
    static const std::map<std::string, Vec3> colors = {{"Hair", {0.95, 0.55, 0.75}}, {"Top", {0.55, 0.7, 1.0}},
                                                       {"Pants", {0.5, 0.85, 0.7}},  {"Shoes", {1.0, 0.75, 0.4}},
                                                       {"Hat", {0.8, 0.6, 1.0}},     {"Handheld", {1.0, 0.9, 0.45}}};
    return colors;
}

// A big 3D picture of the kind above the gate, read from either side.
Nodes BoardSymbol(const std::string& kind, const Vec3& color) {
    // Parts are laid out around the origin within about one unit, and BoardPrefab scales and lifts
    // them onto the sign. Large shapes are mostly white to stand out from the coloured sign, with
    // details in the darker blend.
    const Vec3 ink{1.0, 1.0, 1.0};
    const Vec3 deep = Mix(color, {0.2, 0.1, 0.25}, 0.45);
    if (kind == "Hair")
        return {Mesh("Face", "sphere", {1.0, 0.84, 0.74}, {0, 0, 0}, {0.62, 0.66, 0.3}, {}, "skin"),
                Mesh("HairTop", "sphere", deep, {0, 0.1, -0.03}, {0.72, 0.62, 0.36}, {}, "hair"),
                Mesh("Tail", "capsule", deep, {0.42, -0.22, -0.05}, {0.24, 0.7, 0.24}, Vec3{0, 0, 25}, "hair"),
                Mesh("Bow", "sphere", ink, {0.33, 0.2, 0.05}, {0.2, 0.14, 0.12})};
    // The sleeves mirror each other: x and the turn about z both change sign, so an edit to one
    // needs the opposite edit to the other.
    if (kind == "Top")
        return {Mesh("Body", "rounded_box", ink, {0, -0.08, 0}, {0.6, 0.7, 0.14}, {}, "cloth_stripes"),
                Mesh("SleeveL", "rounded_box", ink, {-0.38, 0.12, 0}, {0.3, 0.22, 0.14}, Vec3{0, 0, 35}),
                Mesh("SleeveR", "rounded_box", ink, {0.38, 0.12, 0}, {0.3, 0.22, 0.14}, Vec3{0, 0, -35}),
                Mesh("Neck", "sphere", deep, {0, 0.27, 0.0}, {0.22, 0.12, 0.16})};
    if (kind == "Pants")
        return {Mesh("Waist", "rounded_box", ink, {0, 0.3, 0}, {0.6, 0.16, 0.14}),
                Mesh("LegL", "rounded_box", ink, {-0.16, -0.12, 0}, {0.26, 0.8, 0.14}, Vec3{0, 0, -4}),
                Mesh("LegR", "rounded_box", ink, {0.16, -0.12, 0}, {0.26, 0.8, 0.14}, Vec3{0, 0, 4}),
                Mesh("Belt", "rounded_box", deep, {0, 0.3, 0.02}, {0.62, 0.05, 0.14})};
    // Sole and strap share the 18 degree tilt, which raises the back of the shoe above its heel.
    if (kind == "Shoes")
        return {Mesh("Sole", "rounded_box", ink, {0.05, -0.05, 0}, {0.8, 0.1, 0.24}, Vec3{0, 0, 18}),
                Mesh("Toe", "sphere", ink, {0.36, -0.12, 0}, {0.34, 0.2, 0.26}),
                Mesh("Heel", "cylinder", deep, {-0.3, -0.3, 0}, {0.07, 0.42, 0.07}),
                Mesh("Strap", "torus", deep, {0.05, 0.02, 0}, {0.34, 0.6, 0.26}, Vec3{0, 0, 18})};
    // A cylinder stands upright, so tipping the brim by 80 degrees shows it as a wide oval instead
    // of a thin edge.
    if (kind == "Hat")
        return {Mesh("Brim", "cylinder", ink, {0, -0.2, 0}, {0.95, 0.06, 0.5}, Vec3{80, 0, 0}),
                Mesh("Crown", "rounded_box", ink, {0, 0.08, 0}, {0.5, 0.5, 0.16}),
                Mesh("Band", "rounded_box", deep, {0, -0.08, 0.01}, {0.52, 0.1, 0.17})};
    if (kind == "Handheld")
        return {Mesh("Bag", "rounded_box", ink, {0, -0.1, 0}, {0.72, 0.5, 0.18}, {}, "cloth_dots"),
                Mesh("Handle", "torus", deep, {0, 0.2, 0}, {0.46, 0.5, 0.5}, Vec3{90, 0, 0}),
                Mesh("Clasp", "sphere", deep, {0, 0.02, 0.0}, {0.12, 0.12, 0.22}, {}, "gold")};
    // BoardPrefab looks up the colour first, so from there this is reached by a kind that has a
    // colour but no picture.
    throw StageError("no board symbol for " + kind);
}

// The gate's posts stand on the ground beside the catwalk, clear of the camera's sweep past the
// player's side as she reaches a gate.
const Num kPostX = 4.3;

} // namespace

// Puts together one gate: the trigger sits on the root node, and posts, beam, sign and picture are
// its children, placed relative to the gate's own origin.
Json BoardPrefab(const std::string& kind) {
    const auto found = BoardColors().find(kind);
    if (found == BoardColors().end()) throw StageError("no board colour for " + kind);
    const Vec3 color = found->second;
    const Vec3 trim = Mix(color, {1, 1, 1}, 0.55);
    // The rim is 1.95 tall, so it starts at 4.35 - 0.975 = 3.375, while the beam's top is at 3.3 +
    // 0.225 = 3.525. That overlap of 0.15 makes the sign look carried by the beam; raising it
    // further than that opens a gap.
    const Num signY = 4.35;
    const Vec3 warm{1.0, 0.95, 0.8};
    // Walking into the gate opens the choice for its kind.
    const Json trigger = {{"type", "TriggerVolume"}, {"center", {0, 1, 0}}, {"size", {ToJson(kRunwayWidth), 2, 0.6}}};
    // The sign is thicker than its rim (0.14 against 0.1) and 0.2 smaller, so the gold shows as a
    // border 0.1 wide. The picture's depth is stretched by 2.4 so that it stands out of the sign
    // on both faces: the shirt's body becomes 0.14 * 2.4 = 0.336 deep.
    return Node("Board" + kind, {}, {trigger},
                {
                    Mesh("PostL", "cylinder", trim, {-kPostX, 1.35, 0}, {0.25, 3.7, 0.25}, {}, "lacquer"),
                    Mesh("PostR", "cylinder", trim, {kPostX, 1.35, 0}, {0.25, 3.7, 0.25}, {}, "lacquer"),
                    Mesh("CapL", "sphere", warm, {-kPostX, 3.3, 0}, {0.36, 0.36, 0.36}, {}, "glow_warm"),
                    Mesh("CapR", "sphere", warm, {kPostX, 3.3, 0}, {0.36, 0.36, 0.36}, {}, "glow_warm"),
                    Mesh("Beam", "rounded_box", color, {0, 3.3, 0}, {Num(2) * kPostX + 0.4, 0.45, 0.3}, {}, "lacquer"),
                    Mesh("SignRim", "rounded_box", {1, 1, 1}, {0, signY, 0}, {1.95, 1.95, 0.1}, {}, "gold"),
                    Mesh("Sign", "rounded_box", color, {0, signY, 0}, {1.75, 1.75, 0.14}, {}, "lacquer"),
                    Node("Symbol", {Vec3{0, signY, 0}, {}, Vec3{1.7, 1.7, 2.4}}, {}, BoardSymbol(kind, color)),
                });
}

} // namespace stagegen
