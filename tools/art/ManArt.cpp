/*
 * Paints a whole man dressed in one look, below a faint head. PaintMan builds an Outfit, which
 * holds the canvas and the look's fabric, and passes it to one function per style. Those functions
 * mix Outfit's body parts with details of their own. The order is the rule to keep: legs, then
 * arms, hands and torso, so the torso hides the tops of arms and trousers; the head follows the
 * clothes. Positions are fixed picture units, with the body centred on x = 128.
 */
#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"

namespace art {
namespace {

const Color kSkinTone = Rgb(0.96f, 0.8f, 0.68f);
const Color kDarkShoe = Rgb(0.12f, 0.1f, 0.1f);
const Color kWhiteShoe = Rgb(0.96f, 0.96f, 0.97f);

// A standing figure in the clothes of one look, from the neck down, under a faint head.
class Outfit {
public:
    Outfit(Canvas& canvas, const Look& look) : c(canvas), f(FabricOf(look)) {}

    void Head() { PaintFaintHead(c, {128, 40}, 0.5f, 0.6f); }

    void Hands() {
        // Centres at 68 and 188 match the lower ends of the arms, so hands go on after Arms and
        // cover the cuffs.
        for (float side : {-1.0f, 1.0f}) PaintPiece(c, Circle({128 + side * 60, 164}, 8), Trim(kSkinTone));
    }

    // Arms from the shoulders: sleeves down to `sleeveEnd` (y), bare skin below.
    void Arms(const Fabric& sleeve, float sleeveEnd) {
        const Shape arm = Polygon({{166, 72}, {182, 80}, {194, 160}, {180, 162}, {166, 104}});
        PaintPiece(c, Pair(arm), Trim(kSkinTone));
        // The sleeve is the arm's own mask cut off at sleeveEnd, so it fits the arm exactly. The
        // arm ends at y = 162: a sleeveEnd of 104 leaves 58 units of skin, 160 next to none.
        const Mask sleeves = Intersect(c.Cover(Pair(arm)), c.Cover(Polygon({{0, 0}, {256, 0}, {256, sleeveEnd}, {0, sleeveEnd}})));
        PaintPiece(c, sleeves, sleeve);
    }

    // Lists the right half from the centre line outward, and Symmetric supplies the left. `hem` is
    // the y of the lower edge.
    Shape Torso(float hem) const { return Symmetric({{128, 66}, {142, 62}, {168, 72}, {170, hem}, {128, hem}}); }

    void Legs(const Fabric& trousers, float hem) {
        const Shape legs = Pair(Polygon({{128, 146}, {160, 146}, {158, hem}, {132, hem}, {129, 176}}));
        // Bare legs reach y = 234 and show only below the trousers: a hem of 186 leaves 48 units
        // of skin, one of 232 just 2, down where the shoes go.
        PaintPiece(c, Pair(Polygon({{134, 146}, {156, 146}, {154, 234}, {136, 234}})), Trim(kSkinTone));
        Shape both = legs;
        // Closes the gap between the trouser legs, which is 2 units wide at y = 176, so the hips
        // are one solid piece.
        both.Add(Polygon({{96, 146}, {160, 146}, {160, 180}, {96, 180}}));
        PaintPiece(c, both, trousers);
    }

    void Shoes(Color color, bool boots = false) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec at(128 + side * 20, 236);
            // The boot shaft covers y = 206 to 236, so boots have to follow Legs. The foot comes
            // after the shaft and lies over its lower end.
            if (boots) PaintPiece(c, RoundRect(at + Vec(-12, -30), at + Vec(12, 0), 4), Trim(color));
            PaintPiece(c, Ellipse(at + Vec(side * 5, 0), {17, 7}), Trim(color));
        }
    }

    Canvas& c;
    Fabric f;
};

void Casual(Outfit& o) {
    const Fabric tee = o.f;
    Fabric jeans = Plain(o.f.accent);
    o.Legs(jeans, 232);
    o.c.Fill(Pair(Dashes({{140, 178}, {142, 228}}, 3, 3, 1.2f)), WithAlpha(Lighter(o.f.accent, 0.5f), 0.7f));
    o.Arms(tee, 104);
    o.Hands();
    PaintPiece(o.c, o.Torso(152), tee);
    o.c.Fill(Stroke(QuadCurve({114, 66}, {128, 80}, {142, 66}), 4), Darker(tee.color, 0.15f));
    o.Shoes(kWhiteShoe);
    o.Head();
}

void Suit(Outfit& o) {
    const Fabric suit = o.f;
    o.Legs(suit, 232);
    o.Arms(suit, 160);
    o.Hands();
    PaintPiece(o.c, o.Torso(160), suit);
    PaintPiece(o.c, Polygon({{114, 64}, {142, 64}, {128, 124}}), Trim(o.f.accent));
    // The tie's red is fixed, while the shirt and pocket square take the look's accent.
    PaintPiece(o.c, Polygon({{124, 74}, {132, 74}, {135, 112}, {128, 122}, {121, 112}}), Trim(Rgb(0.7f, 0.1f, 0.18f)));
    PaintPiece(o.c, Pair(Polygon({{142, 62}, {152, 66}, {150, 80}, {158, 86}, {132, 128}})), Trim(Lighter(o.f.color, 0.1f)));
    for (float y : {134.0f, 148.0f}) o.c.Fill(Circle({128, y}, 3), Lighter(o.f.color, 0.4f));
    PaintPiece(o.c, Polygon({{148, 94}, {160, 92}, {160, 100}, {148, 101}}), Trim(o.f.accent));
    o.Shoes(kDarkShoe);
    o.Head();
}

void Sporty(Outfit& o) {
    Fabric track = o.f;
    track.pattern = Pattern::Plain;
    o.Legs(track, 232);
    o.c.Fill(Pair(Stroke({{158, 150}, {156, 230}}, 3)), o.f.accent);
    o.Arms(track, 160);
    o.c.Fill(Pair(Stroke({{184, 82}, {192, 156}}, 3)), o.f.accent);
    o.Hands();
    PaintPiece(o.c, o.Torso(154), track);
    PaintPiece(o.c, RoundRect({96, 146}, {160, 156}, 3), Trim(Darker(o.f.color, 0.1f)));
    o.c.Fill(Stroke({{128, 68}, {128, 154}}, 2.5f), o.f.accent);
    PaintPiece(o.c, Pair(Polygon({{128, 68}, {142, 60}, {148, 68}, {134, 78}})), Trim(Darker(o.f.color, 0.1f)));
    o.Shoes(kWhiteShoe);
    o.Head();
}

void Prince(Outfit& o) {
    // A cape behind, white breeches, tall boots and a jacket with gold braid.
    PaintPiece(o.c, Path().MoveTo({90, 70}).LineTo({166, 70}).QuadTo({200, 160}, {204, 222}).QuadTo({128, 232}, {52, 222})
                        .QuadTo({56, 160}, {90, 70}).Build(),
               Trim(Rgb(0.75f, 0.12f, 0.2f)));
    o.Legs(Trim(Rgb(0.97f, 0.96f, 0.92f)), 232);
    o.Shoes(kDarkShoe, true);
    Fabric coat = o.f;
    coat.pattern = Pattern::Plain;
    o.Arms(coat, 160);
    o.Hands();
    PaintPiece(o.c, o.Torso(160), coat);
    const Fabric gold = Trim(o.f.accent);
    PaintPiece(o.c, Pair(Ellipse({166, 74}, {14, 7}, 0.2f)), gold);
    // The sash alone gets the look's fabric with its pattern kept; the coat has been made plain.
    PaintPiece(o.c, Stroke({{146, 68}, {108, 156}}, 10), o.f);
    // Rows fall at 82, 98, 114, 130 and 146. The belt spans 142 to 152 and is painted afterwards,
    // so it covers the last one.
    for (float y = 82; y < 156; y += 16) {
        o.c.Fill(Pair(Stroke({{132, y}, {146, y}}, 2.5f)), o.f.accent);
        o.c.Fill(Circle({128 + 18, y}, 3), o.f.accent);
    }
    PaintPiece(o.c, RoundRect({96, 142}, {160, 152}, 3), gold);
    o.Head();
    // The one piece that follows Head, as the crown sits on top of it.
    PaintPiece(o.c, Polygon({{108, 16}, {114, 2}, {121, 12}, {128, 0}, {135, 12}, {142, 2}, {148, 16}}), gold);
}

void Beach(Outfit& o) {
    o.Legs(Trim(Rgb(0.86f, 0.78f, 0.6f)), 186);
    o.Arms(o.f, 102);
    o.Hands();
    PaintPiece(o.c, o.Torso(156), o.f);
    PaintPiece(o.c, Pair(Polygon({{128, 96}, {142, 62}, {150, 66}, {140, 92}})), Trim(Lighter(o.f.color, 0.2f)));
    o.c.Fill(Polygon({{122, 66}, {134, 66}, {128, 94}}), kSkinTone);
    for (float y : {108.0f, 128.0f, 146.0f}) o.c.Fill(Circle({128, y}, 3), kWhite);
    // Sandals: a sole and one strap.
    for (float side : {-1.0f, 1.0f}) {
        PaintPiece(o.c, Ellipse({128 + side * 20, 238}, {16, 5}), Trim(Rgb(0.55f, 0.38f, 0.25f)));
        o.c.Fill(Stroke({{128 + side * 20 - 10, 232}, {128 + side * 20 + 10, 232}}, 4), o.f.accent);
    }
    o.Head();
}

void Winter(Outfit& o) {
    o.Legs(Trim(Rgb(0.2f, 0.2f, 0.26f)), 232);
    o.Shoes(Rgb(0.35f, 0.22f, 0.14f), true);
    o.Arms(o.f, 160);
    o.Hands();
    // The coat has its own outline instead of Torso: it widens to x = 174 and ends near y = 200,
    // just above the boot tops at 206.
    PaintPiece(o.c, Symmetric({{128, 66}, {142, 62}, {168, 72}, {174, 200}, {128, 204}}), o.f);
    o.c.Fill(Stroke({{128, 110}, {128, 202}}, 2), StitchOf(o.f));
    for (float y : {120.0f, 146.0f, 172.0f}) o.c.Fill(Circle({136, y}, 3.5f), Darker(o.f.color, 0.4f));
    const Fabric scarf = Trim(o.f.accent);
    PaintPiece(o.c, RoundRect({104, 62}, {152, 80}, 8), scarf);
    PaintPiece(o.c, Polygon({{138, 74}, {152, 76}, {150, 124}, {136, 122}}), scarf);
    for (float y : {112.0f, 118.0f}) o.c.Fill(Stroke({{136, y}, {150, y}}, 2), Darker(o.f.accent, 0.3f));
    o.Head();
}

void Rocker(Outfit& o) {
    o.Legs(Trim(Rgb(0.16f, 0.16f, 0.2f)), 232);
    for (Vec p : Points{{146, 190}, {108, 206}}) o.c.Fill(Ellipse(p, {7, 2}), Rgb(0.8f, 0.8f, 0.85f));
    o.Shoes(kDarkShoe, true);
    o.Arms(o.f, 160);
    o.Hands();
    PaintPiece(o.c, Symmetric({{128, 66}, {140, 62}, {146, 152}, {128, 152}}), Trim(o.f.accent));
    PaintPiece(o.c, Polygon({{142, 62}, {168, 72}, {170, 154}, {144, 154}, {150, 110}}), o.f);
    // Mirror image of the panel before it, written out in full: x becomes 256 - x, as in 142 to
    // 114. Change both together.
    PaintPiece(o.c, Polygon({{114, 62}, {88, 72}, {86, 154}, {112, 154}, {106, 110}}), o.f);
    o.c.Fill(Stroke({{150, 112}, {146, 152}}, 2), Rgb(0.75f, 0.75f, 0.8f));
    for (Vec p : Points{{158, 84}, {98, 84}, {160, 96}, {96, 96}}) o.c.Fill(Circle(p, 2.5f), Rgb(0.8f, 0.8f, 0.85f));
    PaintGloss(o.c, o.c.Cover(Polygon({{142, 62}, {168, 72}, {170, 154}, {144, 154}})), 0.25f);
    o.Head();
}

} // namespace

// Unknown styles give false and leave the canvas untouched, since building the Outfit paints
// nothing.
bool PaintMan(Canvas& c, const Look& look) {
    Outfit o(c, look);
    if (look.style == "casual") Casual(o);
    else if (look.style == "suit") Suit(o);
    else if (look.style == "sporty") Sporty(o);
    else if (look.style == "prince") Prince(o);
    else if (look.style == "beach") Beach(o);
    else if (look.style == "winter") Winter(o);
    else if (look.style == "rocker") Rocker(o);
    else return false;
    return true;
}

} // namespace art
