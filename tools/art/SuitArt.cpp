/*
 * Paints one-piece outfits, choosing the painter by the look's style and reporting whether there
 * was one. Dresses are described as a right half, running from the neckline at x = 128 down the
 * side and back along the hem to x = 128, and then mirrored; trousered outfits combine such a
 * torso with a pair of legs. Straps, sleeves or a tee go down first so that the body covers their
 * ends, then come folds clipped to the body's mask, and belts, bows and buttons follow.
 */
#include <cmath>

#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"

namespace art {
namespace {

// Joins the parts in the order given and keeps repeated points, such as the corner where one part
// ends and the next begins. The parts must follow the outline in one direction, or it will cross
// itself.
Points Join(std::initializer_list<Points> parts) {
    Points all;
    for (const Points& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A hem that ripples from the side of a skirt back to the middle.
Points WavyHem(Vec side, float middleY, int waves, float depth) {
    Points hem;
    // Eight steps per wave, so 3 waves give 25 points with both ends included. At least one wave
    // is needed, as t divides by steps.
    const int steps = waves * 8;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float x = side.x + (128 - side.x) * t;
        // A straight line from side to middle plus a sine. One wave is half a period, so ripples
        // alternate below and above the line, and the sine is about zero at both ends, which keeps
        // the hem joined to its neighbours. For the sundress, i = 4 gives t = 1/6 and y = 206 + 1
        // + 6 = 213.
        const float y = side.y + (middleY - side.y) * t + depth * std::sin(t * waves * 3.14159f);
        hem.push_back({x, y});
    }
    return hem;
}

void PaintBow(Canvas& c, Vec at, float size, const Fabric& f) {
    const Fabric bow = Trim(f.color);
    PaintPiece(c, Polygon({at, at + Vec(-size, -size * 0.7f), at + Vec(-size, size * 0.7f)}), bow);
    PaintPiece(c, Polygon({at, at + Vec(size, -size * 0.7f), at + Vec(size, size * 0.7f)}), bow);
    PaintPiece(c, Polygon({at, at + Vec(-size * 0.5f, size * 1.4f), at + Vec(-size * 0.1f, size * 1.5f)}), bow);
    PaintPiece(c, Polygon({at, at + Vec(size * 0.6f, size * 1.4f), at + Vec(size * 0.2f, size * 1.5f)}), bow);
    // The knot comes last because both loops and both tails start at this point.
    PaintPiece(c, Circle(at, size * 0.32f), bow);
}

void PaintFolds(Canvas& c, const Mask& clip, const Fabric& f, std::initializer_list<Points> folds) {
    Shape lines;
    for (const Points& p : folds) lines.Add(Stroke(p, 2.0f));
    // The folds are gathered into one shape and filled once, so crossing lines do not darken
    // twice, and clipping lets callers draw them up to or past the garment's edge.
    c.Fill(Intersect(c.Cover(lines), clip), WithAlpha(Darker(f.color, 0.25f), 0.45f));
}

void PaintSundress(Canvas& c, const Fabric& f) {
    PaintPiece(c, Pair(Stroke({{146, 20}, {150, 52}}, 5)), Trim(f.accent));
    Points half = QuadCurve({128, 60}, {136, 44}, {150, 46});
    const Points side = {{162, 50}, {156, 110}};
    const Points skirt = QuadCurve({156, 110}, {168, 150}, {214, 206});
    const Points body = Join({half, side, skirt, WavyHem({214, 206}, 212, 3, 6)});
    const Mask dress = c.Cover(Symmetric(body));
    PaintPiece(c, dress, f);
    PaintFolds(c, dress, f, {{{140, 124}, {160, 204}}, {{116, 124}, {96, 204}}, {{128, 126}, {128, 208}}});
    PaintPiece(c, RoundRect({98, 104}, {158, 118}, 5), Trim(f.accent));
    PaintBow(c, {150, 112}, 13, Plain(f.accent));
}

void PaintMinidress(Canvas& c, const Fabric& f) {
    const Vec down(0, 18);
    Points half = QuadCurve({128, 58}, {140, 42}, {156, 48});
    const Points side = {{160, 60}, {154, 118}};
    const Points skirt = QuadCurve({154, 118}, {170, 140}, {196, 182});
    Shape dress = Symmetric(Join({half, side, skirt, WavyHem({196, 182}, 186, 4, 5)}));
    const Mask m = c.Cover(Translated(dress, down));
    PaintPiece(c, m, f);
    // The fold points already include the shift of 18, unlike the outline, belt and neckline,
    // which are moved by down. A fold ends at 198, just above the side hem at 182 + 18 = 200, so
    // changing down means changing these numbers too.
    PaintFolds(c, m, f, {{{140, 144}, {160, 198}}, {{116, 144}, {96, 198}}});
    PaintPiece(c, Translated(RoundRect({100, 112}, {156, 124}, 5), down), Trim(f.accent));
    PaintBow(c, Vec(128, 118) + down, 15, Plain(f.accent));
    // A sweetheart trim along the neckline.
    c.Fill(Translated(Stroke(QuadCurve({100, 48}, {116, 42}, {128, 58}), 3), down), f.accent);
    c.Fill(Translated(Stroke(QuadCurve({156, 48}, {140, 42}, {128, 58}), 3), down), f.accent);
}

void PaintGown(Canvas& c, const Fabric& f) {
    const Fabric gold = Trim(f.accent);
    PaintPiece(c, Pair(Ellipse({170, 58}, {20, 14}, 0.3f)), f);
    Points half = QuadCurve({128, 62}, {144, 52}, {160, 52});
    const Points side = {{156, 96}, {150, 116}};
    const Points skirt = CubicCurve({150, 116}, {170, 130}, {226, 190}, {232, 240});
    const Points hem = QuadCurve({232, 240}, {180, 248}, {128, 246});
    const Mask gown = c.Cover(Symmetric(Join({half, side, skirt, hem})));
    PaintPiece(c, gown, f);
    PaintFolds(c, gown, f,
               {QuadCurve({140, 130}, {170, 180}, {186, 242}), QuadCurve({116, 130}, {86, 180}, {70, 242}),
                QuadCurve({132, 132}, {140, 190}, {150, 244}), QuadCurve({124, 132}, {116, 190}, {106, 244})});
    PaintPiece(c, Stroke(QuadCurve({96, 54}, {128, 70}, {160, 54}), 5), gold);
    PaintPiece(c, Stroke({{104, 112}, {128, 126}, {152, 112}}, 6), gold);
    // The curve is wider and lower than the gown so that clipping can trim it to a border along
    // the hem: at the centre it passes y = 247, while the hem is at 246, and only its upper part
    // remains.
    c.Fill(Intersect(c.Cover(Stroke(QuadCurve({20, 240}, {128, 254}, {236, 240}), 7)), gown), f.accent);
    for (float x : {-24.0f, 0.0f, 24.0f}) {
        c.Fill(Circle({128 + x, 120 + (x == 0 ? 6.0f : 0.0f)}, 5), OutlineOf(f.accent));
        c.Fill(Circle({128 + x, 120 + (x == 0 ? 6.0f : 0.0f)}, 3.5f), Lighter(f.accent, 0.5f));
    }
}

// Two trouser legs from the waist (at `waist`) to the floor, `flare` wide at the hem.
Shape Legs(float waist, float hip, float flare, float hem) {
    Shape legs;
    // Here hip is an x position but flare is a distance from the centre. Legs(120, 162, 40, 240)
    // gives {128, 120}, {162, 120}, {168, 240}, {134, 240}, {128, 160}; the crotch is always 40
    // below the waist, and the mirrored leg leaves a gap of 12 at the floor.
    const Points right = {{128, waist}, {hip, waist}, {128 + flare, hem}, {134, hem}, {128, waist + 40}};
    legs.Add(Polygon(right));
    legs.Add(Polygon(MirroredX(right, 128)));
    return legs;
}

void PaintJumpsuit(Canvas& c, const Look& look, Fabric f) {
    if (look.Named("track")) {
        // Its stripes run down the sleeves and legs, as on a tracksuit.
        f.pattern = Pattern::Plain;
        PaintPiece(c, Pair(Polygon({{154, 26}, {186, 40}, {206, 128}, {186, 132}, {166, 72}})), f);
        PaintPiece(c, Legs(120, 162, 40, 240), f);
        Points half = {{128, 30}, {148, 24}, {164, 32}, {162, 124}, {128, 128}};
        PaintPiece(c, Symmetric(half), f);
        PaintPiece(c, Pair(Polygon({{128, 34}, {146, 20}, {152, 30}, {134, 46}})), Trim(Darker(f.color, 0.1f)));
        c.Fill(Stroke({{128, 38}, {128, 160}}, 3), f.accent);
        c.Fill(Circle({128, 62}, 4), f.accent);
        for (float off : {0.0f, 7.0f}) {
            c.Fill(Pair(Stroke({{186 + off * 0.3f, 44 + off * 0.2f}, {202 + off * 0.3f, 126}}, 3)), f.accent);
            c.Fill(Pair(Stroke({{160 + off * 0.9f, 128}, {166 + off, 238}}, 3)), f.accent);
        }
        PaintPiece(c, RoundRect({92, 118}, {164, 128}, 4), Trim(Darker(f.color, 0.1f)));
        return;
    }
    // A halter neck, a belted waist and wide palazzo legs.
    PaintPiece(c, Pair(Stroke({{128, 20}, {146, 48}}, 6)), f);
    const Mask legs = c.Cover(Legs(116, 158, 74, 240));
    PaintPiece(c, legs, f);
    PaintFolds(c, legs, f, {{{150, 140}, {178, 236}}, {{106, 140}, {78, 236}}});
    Points half = QuadCurve({128, 60}, {140, 46}, {152, 46});
    for (Vec p : Points{{160, 56}, {156, 120}, {128, 122}}) half.push_back(p);
    PaintPiece(c, Symmetric(half), f);
    // The belt covers y from 112 to 126, and so hides the join where the bodice, ending near 122,
    // overlaps legs that begin at 116.
    PaintPiece(c, RoundRect({96, 112}, {160, 126}, 5), Trim(f.accent));
    PaintPiece(c, RoundRect({120, 110}, {136, 128}, 3), Trim(Lighter(f.accent, 0.4f)));
}

void PaintOveralls(Canvas& c, const Fabric& f) {
    // A plain tee underneath, so the bib and straps read as overalls.
    const Fabric tee = Trim(Rgb(0.98f, 0.97f, 0.94f));
    PaintPiece(c, Pair(Polygon({{150, 22}, {188, 36}, {206, 70}, {184, 84}, {164, 66}})), tee);
    PaintPiece(c, Symmetric({{128, 32}, {144, 18}, {164, 26}, {166, 112}, {128, 114}}), tee);
    const Mask legs = c.Cover(Legs(112, 164, 44, 236));
    PaintPiece(c, legs, f);
    PaintPiece(c, Pair(RoundRect({130, 218}, {176, 236}, 3)), Trim(Lighter(f.color, 0.15f)));
    PaintPiece(c, RoundRect({98, 66}, {158, 126}, 6), f);
    PaintPiece(c, Pair(Polygon({{148, 70}, {162, 22}, {172, 26}, {158, 72}})), f);
    PaintPiece(c, RoundRect({112, 78}, {144, 102}, 4), Trim(Darker(f.color, 0.06f)));
    const Color stitch = WithAlpha(f.accent, 0.9f);
    c.Fill(Dashes({{112, 82}, {144, 82}}, 3, 3, 1.4f), stitch);
    c.Fill(Dashes({{102, 122}, {102, 70}, {154, 70}, {154, 122}}, 4, 3, 1.4f), stitch);
    c.Fill(Pair(Dashes({{148, 134}, {164, 234}}, 4, 3, 1.4f)), stitch);
    c.Fill(Stroke({{128, 126}, {128, 158}}, 2), StitchOf(f));
    for (float x : {-22.0f, 22.0f}) {
        c.Fill(Circle({128 + x, 74}, 6), OutlineOf(f.accent));
        c.Fill(Circle({128 + x, 74}, 4.5f), f.accent);
    }
}

} // namespace

bool PaintSuit(Canvas& c, const Look& look) {
    const Fabric f = FabricOf(look);
    if (look.style == "sundress") PaintSundress(c, f);
    else if (look.style == "minidress") PaintMinidress(c, f);
    else if (look.style == "gown") PaintGown(c, f);
    else if (look.style == "jumpsuit") PaintJumpsuit(c, look, f);
    else if (look.style == "overalls") PaintOveralls(c, f);
    else return false;
    return true;
}

} // namespace art
