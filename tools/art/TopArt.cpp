/*
 * Paints the upper-body garments of a look. PaintTop makes one fabric from the look and hands it
 * to the painter for its style; some painters then vary the cut by the look's name. Each painter
 * builds from back to front: sleeves first, the body over their inner ends, then trims, stitches
 * and fastenings. Garments are centred on x 128, and many shapes are written for the right side
 * only and mirrored by Pair or Symmetric.
 */
#include <cmath>

#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"

namespace art {
namespace {

// The inner edge, x 158 to 174, lies inside the body's side at 170 to 178. Painting the body after
// the sleeves hides the join.
Shape ShortSleeve() { return Polygon({{158, 56}, {198, 72}, {224, 110}, {198, 128}, {174, 108}}); }
Shape LongSleeve() { return Polygon({{160, 56}, {200, 76}, {228, 196}, {200, 204}, {176, 112}}); }
// The first two points are the wrist corners of LongSleeve, so the cuff continues the sleeve
// without a gap. Move both shapes together.
Shape Cuff() { return Polygon({{228, 196}, {200, 204}, {203, 218}, {231, 210}}); }

// The body of a shirt: shoulders at y 54, hem at `hem`, neckline dipping to `neck`.
Shape Body(float neck, float hem, float neckWidth = 22.0f) {
    // Half an outline, from the middle of the neckline over the shoulder and down to the middle of
    // the hem. It begins and ends at x 128 so that the mirrored half closes on it. The waist point
    // follows the hem: a hem of 214 puts it at y 167. The hem's middle hangs 2 lower than its
    // sides.
    Points half = QuadCurve({128, neck}, {128 + neckWidth * 0.9f, neck}, {128 + neckWidth, 48});
    for (Vec p : Points{{170, 56}, {178, 108}, {176, hem * 0.5f + 60}, {182, hem}, {128, hem + 2}}) half.push_back(p);
    return Symmetric(half);
}

void PaintTee(Canvas& c, const Look& look, const Fabric& f) {
    // The jersey is a tee told apart by the look's name, not by its style.
    const bool jersey = look.Named("jersey");
    PaintPiece(c, Pair(ShortSleeve()), f);
    // The jersey's neckline dips to 92, the same y as the point of the V-shaped collar stroked
    // below; change the two together.
    PaintPiece(c, Body(jersey ? 92.0f : 68.0f, 214.0f, 24.0f), f);
    const Fabric rib = Trim(jersey ? f.accent : Darker(f.color, 0.08f));
    if (jersey) {
        // The same line is stroked twice, wide in the outline colour and then narrower in the
        // accent, which leaves a thin border on both sides. The number is built the same way.
        c.Fill(Stroke({{106, 50}, {128, 92}, {150, 50}}, 7), OutlineOf(f.accent));
        c.Fill(Stroke({{106, 50}, {128, 92}, {150, 50}}, 5), f.accent);
        // The shirt number, white with a team-coloured rim.
        const Points seven = {{108, 118}, {148, 118}, {124, 178}};
        c.Fill(Stroke(seven, 17), OutlineOf(f.color));
        c.Fill(Stroke(seven, 12), f.accent);
        c.Fill(Pair(Stroke({{200, 122}, {222, 106}}, 6)), f.accent);
    } else {
        PaintPiece(c, Stroke(QuadCurve({106, 49}, {128, 76}, {150, 49}), 6), rib);
    }
    c.Fill(Dashes({{78, 206}, {178, 206}}, 6, 4, 1.6f), StitchOf(f));
    c.Fill(Pair(Dashes({{202, 122}, {222, 108}}, 5, 3, 1.4f)), StitchOf(f));
}

void PaintTank(Canvas& c, const Look&, const Fabric& f) {
    Points half = QuadCurve({128, 92}, {150, 92}, {150, 44});
    for (Vec p : Points{{162, 44}, {164, 62}}) half.push_back(p);
    const Points arm = QuadCurve({164, 62}, {170, 104}, {188, 112});
    // The curve's first point, (164, 62), is already the last one in `half`, so copying starts at
    // the second to keep a doubled point out of the outline. The hems of the crop top and the
    // blouse are joined the same way.
    half.insert(half.end(), arm.begin() + 1, arm.end());
    for (Vec p : Points{{186, 160}, {194, 216}, {128, 220}}) half.push_back(p);
    PaintPiece(c, Symmetric(half), f);
    c.Fill(Dashes({{72, 210}, {184, 210}}, 6, 4, 1.6f), StitchOf(f));
    c.Fill(Pair(Stroke(QuadCurve({150, 46}, {150, 90}, {128, 92}), 2)), StitchOf(f));
}

void PaintSweater(Canvas& c, const Look&, const Fabric& f) {
    PaintPiece(c, Pair(LongSleeve()), f);
    // The hem at 206 ends beneath the ribbed band painted later from 200 to 222, so the band has
    // to cover it. The cuffs and collar likewise go over raw edges.
    PaintPiece(c, Body(64, 206), f);
    const Fabric rib = Trim(Darker(f.color, 0.15f));
    PaintPiece(c, Pair(Cuff()), rib);
    PaintPiece(c, RoundRect({74, 200}, {182, 222}, 5), rib);
    PaintPiece(c, Stroke(QuadCurve({104, 49}, {128, 72}, {152, 49}), 9), rib);
    // Knit ribs on the bands.
    for (int x = 80; x <= 176; x += 8) c.Fill(Stroke({{float(x), 203}, {float(x), 219}}, 1.5f), StitchOf(rib));
    // A band of snowflakes across the chest.
    const Mask band = c.Cover(Polygon({{76, 112}, {180, 112}, {180, 136}, {76, 136}}));
    c.Fill(band, WithAlpha(Lighter(f.color, 0.15f), 1.0f));
    Shape flakes;
    // Five flakes, at x 88 to 168, on the stripe's middle line. Each is three strokes through one
    // centre, 60 degrees apart (1.0472 radians), which makes six points reaching 8 pixels out.
    for (float x = 88; x <= 170; x += 20)
        for (int k = 0; k < 3; ++k) {
            const float a = k * 1.0472f;
            const Vec d(std::cos(a) * 8, std::sin(a) * 8);
            flakes.Add(Stroke({Vec(x, 124) - d, Vec(x, 124) + d}, 2.2f));
        }
    c.Fill(Intersect(c.Cover(flakes), band), f.accent);
    c.Fill(Stroke({{76, 112}, {180, 112}}, 2), f.accent);
    c.Fill(Stroke({{76, 136}, {180, 136}}, 2), f.accent);
}

void PaintCrop(Canvas& c, const Look&, const Fabric& f) {
    const Points sleeve = {{158, 76}, {196, 88}, {212, 116}, {190, 128}, {174, 114}};
    PaintPiece(c, Pair(Polygon(sleeve)), f);
    Points half = {{128, 92}, {150, 92}, {154, 70}, {172, 74}, {178, 118}, {184, 168}};
    // The hem rises from 168 at the side to 164 in the middle, where the knot sits.
    const Points hem = QuadCurve({184, 168}, {160, 176}, {128, 164});
    half.insert(half.end(), hem.begin() + 1, hem.end());
    PaintPiece(c, Symmetric(half), f);
    // A front knot at the hem.
    const Fabric knot = Trim(f.color);
    // The two tails differ a little, so they are written out instead of mirrored. The ellipse
    // comes last to cover the place where they meet the hem.
    PaintPiece(c, Polygon({{124, 166}, {104, 196}, {116, 200}, {128, 172}}), knot);
    PaintPiece(c, Polygon({{132, 166}, {150, 194}, {138, 200}, {128, 172}}), knot);
    PaintPiece(c, Ellipse({128, 166}, {10, 8}), knot);
    c.Fill(Stroke({{104, 92}, {152, 92}}, 3), StitchOf(f));
}

// Lapels for a jacket: folded triangles either side of an open front.
void PaintLapels(Canvas& c, const Fabric& f, bool notched) {
    // A copy, so the caller's fabric keeps its own colour and pattern. Lapels are lighter and
    // plain to stand out from a patterned jacket. The notched outline steps outwards from (158,
    // 76) to (168, 84); the other runs smoothly.
    Fabric lapel = f;
    lapel.color = Lighter(f.color, 0.1f);
    lapel.pattern = Pattern::Plain;
    const Points right = notched ? Points{{142, 50}, {160, 56}, {158, 76}, {168, 84}, {134, 140}, {130, 134}}
                                 : Points{{142, 50}, {164, 58}, {172, 90}, {150, 110}, {132, 126}};
    PaintPiece(c, Pair(Polygon(right)), lapel);
}

void PaintJacket(Canvas& c, const Look& look, const Fabric& f) {
    // Both jacket styles arrive here, and the look's name decides which front is drawn.
    const bool blazer = look.Named("blazer");
    PaintPiece(c, Pair(LongSleeve()), f);
    PaintPiece(c, Body(96, 216, 16), f);
    if (blazer) {
        // The shirt and tie in the open front.
        PaintPiece(c, Polygon({{114, 48}, {142, 48}, {128, 138}}), Trim(f.accent));
        PaintPiece(c, Polygon({{124, 62}, {132, 62}, {136, 118}, {128, 128}, {120, 118}}), Trim(Darker(f.color, 0.4f)));
        PaintLapels(c, f, true);
        c.Fill(Stroke({{128, 138}, {128, 214}}, 2), StitchOf(f));
        for (float y : {156.0f, 184.0f}) {
            c.Fill(Circle({128, y}, 5.5f), OutlineOf(f.color));
            c.Fill(Circle({128, y}, 4), Lighter(f.color, 0.35f));
        }
        for (float x : {90.0f, 166.0f}) c.Fill(Stroke({{x - 16, 176}, {x + 16, 176}}, 3), StitchOf(f));
        PaintPiece(c, Polygon({{150, 104}, {166, 100}, {164, 110}, {152, 112}}), Trim(f.accent));
    } else {
        PaintPiece(c, Polygon({{96, 50}, {118, 48}, {128, 100}, {110, 100}}), Trim(Lighter(f.color, 0.12f)));
        PaintLapels(c, f, false);
        // The zip runs off-centre, as on a biker jacket.
        const Points zip = {{150, 110}, {138, 160}, {140, 214}};
        c.Fill(Stroke(zip, 4), f.accent);
        // These dashes are 7 wide against 4 for the zip itself, so they stick out on both sides
        // like teeth.
        c.Fill(Dashes(zip, 2, 2, 7), WithAlpha(f.accent, 0.6f));
        PaintPiece(c, RoundRect({72, 200}, {184, 216}, 3), Trim(Lighter(f.color, 0.08f)));
        PaintPiece(c, RoundRect({158, 202}, {172, 214}, 2), Trim(f.accent));
        c.Fill(Stroke({{92, 150}, {112, 138}}, 3), f.accent);
        c.Fill(Stroke({{160, 170}, {174, 160}}, 3), f.accent);
        for (Vec stud : Points{{146, 60}, {156, 66}, {164, 80}, {160, 96}})
            for (Vec p : {stud, Vec(256 - stud.x, stud.y)}) {
                c.Fill(Circle(p, 3.2f), Darker(f.accent, 0.3f));
                c.Fill(Circle(p - Vec(0.8f), 2.2f), f.accent);
            }
        // Rebuilds the body with the same arguments as above, so a change to one call belongs in
        // the other too. Coming last, the gloss also lies over the zip and studs.
        PaintGloss(c, c.Cover(Body(96, 216, 16)), 0.25f);
    }
}

void PaintBlouse(Canvas& c, const Look& look, const Fabric& f) {
    if (look.Named("plaid")) {
        // A button-up shirt: pointed collar, placket and chest pockets.
        Fabric sleeve = f;
        // Only the sleeves' copy is tilted, so a pattern runs at a different angle there than on
        // the body.
        sleeve.angle = 0.35f;
        PaintPiece(c, Pair(LongSleeve()), sleeve);
        PaintPiece(c, Pair(Cuff()), Trim(Darker(f.color, 0.1f)));
        PaintPiece(c, Body(62, 214, 18), f);
        c.Fill(Stroke({{128, 64}, {128, 214}}, 10), Darker(f.color, 0.12f));
        PaintPiece(c, Pair(Polygon({{128, 64}, {146, 46}, {154, 54}, {144, 82}})), Trim(Darker(f.color, 0.08f)));
        // Six buttons, from y 84 to 204, on the middle of the placket.
        for (float y = 84; y < 210; y += 24) {
            c.Fill(Circle({128, y}, 4), OutlineOf(f.accent));
            c.Fill(Circle({128, y}, 3), f.accent);
        }
        for (float x : {98.0f, 158.0f}) {
            // The stitching leaves the pocket's top open; the flap painted next, from y 90 to 104,
            // covers the ends at 96.
            c.Fill(Dashes({{x - 14, 96}, {x - 14, 122}, {x + 14, 122}, {x + 14, 96}}, 4, 3, 1.6f), StitchOf(f));
            PaintPiece(c, Polygon({{x - 16, 90}, {x + 16, 90}, {x + 16, 100}, {x, 104}, {x - 16, 100}}),
                       Trim(f.color));
        }
        return;
    }
    // Puffed short sleeves gathered at a band, a ruffled collar.
    PaintPiece(c, Pair(Ellipse({190, 88}, {34, 28}, 0.5f)), f);
    PaintPiece(c, Pair(Stroke({{196, 116}, {220, 100}}, 7)), Trim(Lighter(f.accent, 0.4f)));
    Points half = QuadCurve({128, 70}, {146, 70}, {150, 50});
    for (Vec p : Points{{170, 58}, {176, 110}, {172, 150}, {186, 210}}) half.push_back(p);
    const Points hem = QuadCurve({186, 210}, {160, 222}, {128, 216});
    half.insert(half.end(), hem.begin() + 1, hem.end());
    PaintPiece(c, Symmetric(half), f);
    Shape ruffle;
    // Overlapping circles along the curve merge into a scalloped edge. The curve's lowest point is
    // y 74, halfway between its ends at 52 and its control point at 96, so the ruffle follows the
    // neckline at 70.
    for (const Vec& p : QuadCurve({96, 52}, {128, 96}, {160, 52}, 9)) ruffle.Add(Circle(p, 9));
    PaintPiece(c, ruffle, Trim(Lighter(f.accent, 0.55f)));
    for (float y : {112.0f, 140.0f, 168.0f}) {
        c.Fill(Circle({128, y}, 4.5f), OutlineOf(f.accent));
        c.Fill(Circle({128, y}, 3.3f), Lighter(f.accent, 0.3f));
    }
}

} // namespace

// Returns false for a style it does not know, with nothing painted.
bool PaintTop(Canvas& c, const Look& look) {
    const Fabric f = FabricOf(look);
    if (look.style == "tee") PaintTee(c, look, f);
    else if (look.style == "tank") PaintTank(c, look, f);
    else if (look.style == "sweater") PaintSweater(c, look, f);
    else if (look.style == "crop") PaintCrop(c, look, f);
    else if (look.style == "jacket" || look.style == "blazer") PaintJacket(c, look, f);
    else if (look.style == "blouse") PaintBlouse(c, look, f);
    else return false;
    return true;
}

} // namespace art
