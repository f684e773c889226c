// The environment items along both sides of the runway; a level shows its own few.
#include <map>

#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// One mesh of an item before it becomes a node. rot comes last and has a default, so parts that
// need no turn can leave it out.
struct Primitive {
    std::string name, shape;
    Vec3 color, at, size;
    OptVec3 rot = {};
};

// Primitives that draw one copy of an item, in item-local space (y up, base at 0).
std::vector<Primitive> ShapeParts(const Json& item) {
    // c is the item's main colour and a its accent. A missing "color", "accent" or "shape" key
    // throws here.
    const Vec3 c = Vec3From(item.at("color")), a = Vec3From(item.at("accent"));
    const std::string s = item.at("shape");
    if (s == "palm")
        return {{"Trunk", "cylinder", a, {0, 1.5, 0}, {0.3, 3, 0.3}}, {"Leaves", "sphere", c, {0, 3.1, 0}, {2.2, 0.7, 2.2}}};
    // The trunk keeps a fixed brown, because the two item colours go to the two tiers of branches.
    if (s == "pine")
        return {{"Trunk", "cylinder", {0.4, 0.28, 0.18}, {0, 0.5, 0}, {0.35, 1, 0.35}},
                {"Lower", "cone", c, {0, 1.6, 0}, {1.8, 1.8, 1.8}},
                {"Upper", "cone", a, {0, 2.7, 0}, {1.1, 1.2, 1.1}}};
    if (s == "snowman")
        return {{"Base", "sphere", c, {0, 0.6, 0}, {1.2, 1.2, 1.2}},
                {"Body", "sphere", c, {0, 1.45, 0}, {0.85, 0.85, 0.85}},
                {"Head", "sphere", c, {0, 2.05, 0}, {0.55, 0.55, 0.55}},
                {"Nose", "cone", a, {0, 2.05, 0.3}, {0.1, 0.3, 0.1}, Vec3{90, 0, 0}}};
    if (s == "rock")
        return {{"Stone", "sphere", c, {0, 0.4, 0}, {1.6, 0.9, 1.2}}, {"Pebble", "sphere", a, {0.8, 0.2, 0.3}, {0.6, 0.4, 0.5}}};
    if (s == "flowerbed") {
        std::vector<Primitive> parts = {{"Bed", "box", a, {0, 0.2, 0}, {2.4, 0.4, 1.0}}};
        // Flowers stand 0.5 apart from x = -1 to 1, with the odd ones 0.1 further along z to break
        // the row: i = 3 lands at x 0.5, z 0.1.
        for (int i = 0; i < 5; ++i)
            parts.push_back(
                {Format("Flower%d", i), "sphere", c, {-1.0 + Num(i) * 0.5, 0.55, Num(0.1) * Num(i % 2)}, {0.35, 0.35, 0.35}});
        return parts;
    }
    if (s == "lamp")
        return {{"Pole", "cylinder", c, {0, 1.5, 0}, {0.15, 3, 0.15}}, {"Light", "sphere", a, {0, 3.1, 0}, {0.5, 0.5, 0.5}}};
    // The cones are flat cylinders turned 90 degrees about x to face along z. Centred on the
    // cabinet's front at z = 0.5, they stick out by half their 0.08 thickness.
    if (s == "speaker")
        return {{"Cabinet", "box", c, {0, 0.9, 0}, {1.2, 1.8, 1.0}},
                {"Woofer", "cylinder", a, {0, 0.6, 0.5}, {0.7, 0.08, 0.7}, Vec3{90, 0, 0}},
                {"Tweeter", "cylinder", a, {0, 1.4, 0.5}, {0.35, 0.08, 0.35}, Vec3{90, 0, 0}}};
    if (s == "balloon")
        return {{"String", "cylinder", {0.9, 0.9, 0.9}, {0, 1.0, 0}, {0.03, 2.0, 0.03}},
                {"BalloonA", "sphere", c, {0, 2.3, 0}, {0.7, 0.85, 0.7}},
                {"BalloonB", "sphere", a, {0.5, 2.1, 0.2}, {0.6, 0.75, 0.6}}};
    if (s == "column")
        return {{"Base", "box", a, {0, 0.15, 0}, {1.0, 0.3, 1.0}},
                {"Shaft", "cylinder", c, {0, 2.0, 0}, {0.7, 3.5, 0.7}},
                {"Capital", "box", a, {0, 3.85, 0}, {1.0, 0.3, 1.0}}};
    if (s == "hedge") return {{"Hedge", "box", c, {0, 0.6, 0}, {3.0, 1.2, 1.0}}, {"Top", "box", a, {0, 1.25, 0}, {2.8, 0.1, 0.9}}};
    if (s == "cactus")
        return {{"Stem", "capsule", c, {0, 1.2, 0}, {0.5, 2.4, 0.5}},
                {"ArmL", "capsule", c, {-0.45, 1.4, 0}, {0.3, 0.9, 0.3}},
                {"ArmR", "capsule", c, {0.45, 1.7, 0}, {0.3, 0.8, 0.3}},
                {"Bloom", "sphere", a, {0, 2.45, 0}, {0.25, 0.2, 0.25}}};
    if (s == "umbrella")
        return {{"Pole", "cylinder", {0.95, 0.95, 0.95}, {0, 1.2, 0}, {0.08, 2.4, 0.08}},
                {"Canopy", "cone", c, {0, 2.5, 0}, {2.4, 0.6, 2.4}},
                {"Trim", "cylinder", a, {0, 2.22, 0}, {2.3, 0.05, 2.3}}};
    if (s == "star")
        return {{"Post", "cylinder", {0.7, 0.7, 0.75}, {0, 1.0, 0}, {0.1, 2.0, 0.1}},
                {"Star", "star", c, {0, 2.4, 0}, {1.0, 1.0, 0.3}},
                {"Glow", "sphere", a, {0, 2.4, 0}, {0.35, 0.35, 0.35}}};
    if (s == "crystal")
        return {{"Crystal", "cone", c, {0, 1.0, 0}, {0.8, 2.0, 0.8}}, {"Shard", "cone", a, {0.5, 0.5, 0.2}, {0.4, 1.0, 0.4}}};
    if (s == "bench")
        return {{"Seat", "box", c, {0, 0.5, 0}, {1.8, 0.1, 0.6}},
                {"Back", "box", c, {0, 0.9, -0.25}, {1.8, 0.6, 0.08}},
                {"LegL", "box", a, {-0.75, 0.25, 0}, {0.1, 0.5, 0.5}},
                {"LegR", "box", a, {0.75, 0.25, 0}, {0.1, 0.5, 0.5}}};
    // The water's top is at 0.58 + 0.025 = 0.605, just above the basin's at 0.6. Any lower than
    // the basin's top and the solid basin would hide it.
    if (s == "fountain")
        return {{"Basin", "cylinder", c, {0, 0.3, 0}, {2.2, 0.6, 2.2}},
                {"Water", "cylinder", a, {0, 0.58, 0}, {1.9, 0.05, 1.9}},
                {"Spout", "cylinder", c, {0, 1.1, 0}, {0.3, 1.2, 0.3}},
                {"Jet", "sphere", a, {0, 1.8, 0}, {0.5, 0.4, 0.5}}};
    // The glowing panel spans z 0.07 to 0.11 and the frame ends at 0.075, so the panel is rooted
    // in the frame and shows in front of it.
    if (s == "neonsign")
        return {{"Frame", "box", a, {0, 2.0, 0}, {2.4, 1.0, 0.15}},
                {"Glow", "box", c, {0, 2.0, 0.09}, {2.1, 0.7, 0.04}},
                {"Pole", "cylinder", a, {0, 0.75, 0}, {0.12, 1.5, 0.12}}};
    if (s == "barrel")
        return {{"Barrel", "cylinder", c, {0, 0.55, 0}, {0.9, 1.1, 0.9}}, {"Hoop", "cylinder", a, {0, 0.55, 0}, {0.95, 0.1, 0.95}}};
    if (s == "fence") {
        std::vector<Primitive> parts = {{"Rail", "box", c, {0, 0.8, 0}, {3.0, 0.12, 0.1}},
                                        {"RailLow", "box", c, {0, 0.4, 0}, {3.0, 0.12, 0.1}}};
        // Posts land at x -1.4, -0.47, 0.46 and 1.39, inside rails that reach 1.5 either way.
        for (int i = 0; i < 4; ++i)
            parts.push_back({Format("Post%d", i), "box", a, {-1.4 + Num(i) * 0.93, 0.55, 0}, {0.15, 1.1, 0.15}});
        return parts;
    }
    // The puffs hang in the air by their own offsets, the lowest point being 5.0 - 0.6 = 4.4, so
    // the copy itself is still placed at ground level like other items.
    if (s == "cloud")
        return {{"PuffA", "sphere", c, {0, 5.0, 0}, {2.4, 1.2, 1.4}},
                {"PuffB", "sphere", a, {1.1, 5.2, 0.2}, {1.6, 1.0, 1.2}},
                {"PuffC", "sphere", c, {-1.0, 5.1, -0.1}, {1.5, 0.9, 1.1}}};
    // A misspelt shape stops the build with the item's name instead of leaving an empty item.
    throw StageError("env item " + item.at("name").get<std::string>() + ": unknown shape " + s);
}

// One item is a few copies along both sides of the runway, each level's items on their own
// offsets so that items that share a level do not stand in one another.
Json EnvItem(const Json& item, int slot) {
    Nodes copies;
    for (int k = 0; k < 4; ++k) {
        // Copies alternate sides, and an odd slot begins on the other side from an even one. Slot
        // 1 puts copy 0 on the +x side and copy 1 on the -x side.
        const int side = (k + slot) % 2 == 0 ? -1 : 1;
        // Slots cycle through three distances from the runway's edge: 2.5, 4.1 and 5.7.
        const Num x = kRunwayX + Num(side) * (kRunwayWidth / 2 + 2.5 + Num(slot % 3) * 1.6);
        // Copies are 18 apart and the slot shifts the whole row by less than 15. Slot 1 gives z =
        // -9.1, -27.1, -45.1 and -63.1.
        const Num z = Num(-6) - Num(k * 18) - Mod(Num(slot) * 3.1, 15);
        Nodes parts;
        for (const Primitive& p : ShapeParts(item)) parts.push_back(Mesh(p.name, p.shape, p.color, p.at, p.size, p.rot));
        // The turn is 90 degrees on the +x side and 270 on the -x side, so items on opposite sides
        // face opposite ways.
        copies.push_back(Node(Format("Copy%d", k), {Vec3{x, kGroundTop - 0.5, z}, Vec3{0, Num(side * -90 + 180), 0}}, {}, parts));
    }
    return Group(item.at("name").get<std::string>(), copies, false);
}

} // namespace

// Works in two passes: the first gives item names a slot from their place in a level's list, the
// second builds each item once, in the order of the item list, for the levels to share.
Json Environment(const std::vector<Json>& levels, const Json& items) {
    std::map<std::string, int> slots;
    for (const Json& level : levels) {
        int k = 0;
        // emplace keeps an existing entry, so the first level that names an item fixes its slot.
        // The counter still moves on: if a later level lists a known item and then a new one, the
        // new one gets slot 1.
        for (const Json& name : level.at("itemNames")) slots.emplace(name.get<std::string>(), k++);
    }
    Nodes children;
    for (const Json& item : items) {
        const auto slot = slots.find(item.at("name").get<std::string>());
        // An item that no level names is still built, using slot 0.
        children.push_back(EnvItem(item, slot == slots.end() ? 0 : slot->second));
    }
    return Group("Environment", children);
}

} // namespace stagegen
