/*
 * Paints a hat in the style a look names, as overlapping pieces laid from back to front. PaintHat
 * builds the look's Fabric once and hands it to one painter; later pieces cover the joins of
 * earlier ones, so reordering calls changes the picture. Details such as bands, seams and weave
 * are drawn without regard to the hat's outline and then intersected with the mask of the piece
 * they sit on, which gives them its exact edge.
 */
#include <cmath>
#include <numbers>

#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Three stacked ellipses: a darker one 1.8 units larger for the rim, the stone, and a highlight
// moved up and left by 0.3 of the radius. For radius (10, 10) the highlight has radius 3.5 and
// reaches 4.2 + 3.5 = 7.7 from the middle, inside the stone.
void PaintGem(Canvas& c, Vec at, Vec radius, Color color) {
    c.Fill(Ellipse(at, radius + Vec(1.8f)), Darker(color, 0.5f));
    c.Fill(Ellipse(at, radius), color);
    c.Fill(Ellipse(at - radius * 0.3f, radius * 0.35f), WithAlpha(kWhite, 0.8f));
}

// Thin criss-cross lines, like woven straw.
void PaintWeave(Canvas& c, const Mask& clip, Color color) {
    // Both directions go into one Shape filled once, so the half-clear colour doesn't build up
    // where lines cross. d starts at -256 so that lines leaning right still reach the lower left
    // corner.
    Shape lines;
    for (float d = -256; d < 512; d += 9) {
        lines.Add(Stroke({{d, 0}, {d + 256, 256}}, 1.2f));
        lines.Add(Stroke({{d + 256, 0}, {d, 256}}, 1.2f));
    }
    c.Fill(Intersect(c.Cover(lines), clip), WithAlpha(Darker(color, 0.35f), 0.35f));
}

void PaintSunhat(Canvas& c, const Fabric& f) {
    const Shape brim = Ellipse({128, 160}, {118, 42});
    const Shape crown = Path().MoveTo({74, 158}).CubicTo({70, 80}, {186, 80}, {182, 158}).QuadTo({128, 176}, {74, 158}).Build();
    const Mask brimMask = c.Cover(brim), crownMask = c.Cover(crown);
    PaintPiece(c, brimMask, f);
    PaintWeave(c, brimMask, f.color);
    c.Fill(Dashes(Arc({128, 160}, {108, 34}, 0, 2 * kPi, 80), 5, 4, 1.6f), WithAlpha(Darker(f.color, 0.35f), 0.6f));
    PaintPiece(c, crownMask, f);
    PaintWeave(c, crownMask, f.color);
    // The rectangle reaches past the crown on both sides; the crown's mask gives the band its
    // curved ends.
    const Mask band = Intersect(crownMask, c.Cover(Polygon({{60, 134}, {196, 134}, {196, 170}, {60, 170}})));
    c.Fill(band, f.accent);
    const Fabric ribbon = Trim(f.accent);
    PaintPiece(c, Polygon({{176, 150}, {196, 170}, {186, 196}}), ribbon);
    PaintPiece(c, Polygon({{176, 150}, {206, 160}, {212, 186}}), ribbon);
    PaintPiece(c, Circle({176, 150}, 8), ribbon);
}

void PaintBeanie(Canvas& c, const Fabric& f) {
    const Shape dome = Path().MoveTo({62, 160}).CubicTo({56, 40}, {200, 40}, {194, 160}).Build();
    PaintPiece(c, dome, f);
    const Fabric rib = Trim(Darker(f.color, 0.1f));
    const Shape cuff = RoundRect({56, 150}, {200, 196}, 12);
    PaintPiece(c, cuff, rib);
    Shape ribs;
    for (float x = 66; x <= 192; x += 9) ribs.Add(Stroke({{x, 156}, {x, 190}}, 2));
    c.Fill(Intersect(c.Cover(ribs), c.Cover(cuff)), WithAlpha(Darker(f.color, 0.4f), 0.5f));
    Shape pom;
    // Thirteen circles of radius 12 sit 18 units out, which leaves a hole of radius 6 in the
    // middle; the circle of 22 after the loop fills it.
    for (float a = 0; a < 2 * kPi; a += 0.5f) pom.Add(Circle(Vec(128, 54) + Vec(std::cos(a), std::sin(a)) * 18.0f, 12));
    pom.Add(Circle({128, 54}, 22));
    PaintPiece(c, pom, Trim(f.accent));
}

void PaintBow(Canvas& c, const Fabric& f) {
    const Vec knot(128, 118);
    const Shape loop = Path()
                           .MoveTo(knot + Vec(-4, -8))
                           .CubicTo({70, 30}, {8, 80}, {26, 150})
                           .CubicTo({40, 196}, {96, 150}, knot + Vec(-4, 10))
                           .Build();
    const Shape tail = Polygon({knot + Vec(-6, 6), {82, 212}, {100, 200}, {110, 218}, knot + Vec(10, 8)});
    // Loop and tail are written for the left side only, and Pair adds the right one. Tails, loops,
    // folds and knot must keep this order: the folds start 10 units from the middle, under the
    // knot's half width of 18.
    PaintPiece(c, Pair(tail), f);
    PaintPiece(c, Pair(loop), f);
    Shape folds;
    for (float side : {-1.0f, 1.0f}) {
        folds.Add(Stroke({knot + Vec(side * 10, -4), knot + Vec(side * 60, -36)}, 2.2f));
        folds.Add(Stroke({knot + Vec(side * 10, 6), knot + Vec(side * 64, 34)}, 2.2f));
    }
    c.Fill(Intersect(c.Cover(folds), c.Cover(Pair(loop))), WithAlpha(Darker(f.color, 0.3f), 0.5f));
    PaintPiece(c, RoundRect(knot - Vec(18, 24), knot + Vec(18, 24), 10), f);
}

void PaintCowboy(Canvas& c, const Fabric& f) {
    const Shape brim = Path()
                           .MoveTo({12, 116})
                           .QuadTo({36, 176}, {128, 178})
                           .QuadTo({220, 176}, {244, 116})
                           .QuadTo({216, 152}, {128, 154})
                           .QuadTo({40, 152}, {12, 116})
                           .Build();
    const Shape crown = Path()
                            .MoveTo({78, 156})
                            .LineTo({84, 90})
                            .QuadTo({90, 58}, {112, 62})
                            .QuadTo({128, 78}, {144, 62})
                            .QuadTo({166, 58}, {172, 90})
                            .LineTo({178, 156})
                            .QuadTo({128, 166}, {78, 156})
                            .Build();
    const Mask crownMask = c.Cover(crown);
    PaintPiece(c, crownMask, f);
    c.Fill(Intersect(crownMask, c.Cover(Stroke(QuadCurve({128, 80}, {124, 110}, {128, 130}), 3))), StitchOf(f));
    c.Fill(Intersect(crownMask, c.Cover(Polygon({{70, 128}, {186, 128}, {186, 150}, {70, 150}}))), f.accent);
    PaintGem(c, {154, 140}, {6, 6}, Rgb(0.85f, 0.85f, 0.9f));
    // The brim comes after the crown and covers its lower edge: at x = 128 the brim starts at y =
    // 154 and the crown ends at 161.
    PaintPiece(c, brim, f);
    c.Fill(Dashes(QuadCurve({26, 124}, {128, 196}, {230, 124}, 40), 5, 4, 1.5f), StitchOf(f));
}

void PaintCrown(Canvas& c, const Fabric& f) {
    const Shape body = Polygon(
        {{50, 190}, {44, 98}, {82, 146}, {92, 84}, {116, 138}, {128, 56}, {140, 138}, {164, 84}, {174, 146}, {212, 98}, {206, 190}});
    const Mask m = c.Cover(body);
    PaintPiece(c, m, f);
    PaintGloss(c, m, 0.35f);
    const Fabric gold = Trim(Darker(f.color, 0.12f));
    PaintPiece(c, RoundRect({44, 176}, {212, 206}, 8), gold);
    // These points repeat the five peaks of the body's outline; move a peak and its ball must move
    // too.
    for (Vec tip : Points{{44, 98}, {92, 84}, {128, 56}, {164, 84}, {212, 98}}) {
        PaintPiece(c, Circle(tip, 8), Trim(Lighter(f.color, 0.2f)));
        c.Fill(Circle(tip - Vec(2.5f), 2.5f), WithAlpha(kWhite, 0.8f));
    }
    PaintGem(c, {128, 191}, {11, 9}, f.accent);
    for (float x : {-44.0f, 44.0f}) PaintGem(c, {128 + x, 191}, {8, 7}, Rgb(0.2f, 0.5f, 0.95f));
    // Pearls at 22 and 66 from the middle fall between and beside the gems at 0 and 44, one stone
    // each 22 units.
    for (float x : {-66.0f, -22.0f, 22.0f, 66.0f}) c.Fill(Circle({128 + x, 191}, 3.5f), Rgb(1.0f, 0.98f, 0.92f));
    PaintGem(c, {128, 150}, {9, 13}, f.accent);
}

void PaintCap(Canvas& c, const Fabric& f) {
    const Shape visor = Path().MoveTo({140, 146}).QuadTo({220, 128}, {246, 158}).QuadTo({214, 178}, {140, 164}).Build();
    // The visor goes first so the dome covers its inner end.
    PaintPiece(c, visor, Trim(Darker(f.color, 0.12f)));
    const Shape dome = Path().MoveTo({44, 160}).CubicTo({34, 54}, {170, 36}, {194, 150}).QuadTo({120, 170}, {44, 160}).Build();
    const Mask m = c.Cover(dome);
    PaintPiece(c, m, f);
    Shape seams;
    seams.Add(Stroke(QuadCurve({116, 66}, {150, 90}, {166, 154}), 2));
    seams.Add(Stroke(QuadCurve({116, 66}, {84, 100}, {90, 162}), 2));
    c.Fill(Intersect(c.Cover(seams), m), StitchOf(f));
    // The button hides the spot (116, 66) where both seams begin.
    PaintPiece(c, Ellipse({116, 64}, {10, 5}), Trim(f.color));
    PaintPiece(c, Star({128, 122}, 20, 8, 5), Trim(f.accent));
    c.Fill(Dashes(QuadCurve({148, 156}, {200, 146}, {236, 158}), 4, 3, 1.4f), WithAlpha(f.accent, 0.7f));
}

void PaintBeret(Canvas& c, const Fabric& f) {
    Shape body = Ellipse({128, 128}, {108, 46}, -0.1f);
    body.Add(Ellipse({122, 112}, {92, 50}, -0.1f));
    const Mask m = c.Cover(body);
    // The stem's foot at y = 68 lies below the body's top edge, near 62, so painting the body next
    // hides it.
    PaintPiece(c, Stroke({{124, 68}, {130, 52}}, 6), Trim(f.color));
    PaintPiece(c, m, f);
    c.Fill(Intersect(c.Cover(Stroke(QuadCurve({52, 150}, {128, 186}, {206, 146}), 7)), m), Lighter(f.color, 0.08f));
    PaintGloss(c, m, 0.25f);
    // A little heart pin on the side.
    const Shape heart =
        Path().MoveTo({178, 132}).CubicTo({160, 118}, {170, 102}, {178, 112}).CubicTo({186, 102}, {196, 118}, {178, 132}).Build();
    PaintPiece(c, Scaled(heart, Vec(1.4f), {178, 118}), Trim(f.accent));
}

void PaintTiara(Canvas& c, const Fabric& f) {
    const Points band = Arc({128, 250}, {100, 110}, kPi * 1.12f, kPi * 1.88f, 40);
    Shape body = Stroke(band, 14);
    body.Add(Polygon({{98, 150}, {110, 110}, {128, 52}, {146, 110}, {158, 150}}));
    for (float side : {-1.0f, 1.0f}) body.Add(Polygon({{128 + side * 24, 150}, {128 + side * 50, 96}, {128 + side * 72, 162}}));
    const Mask m = c.Cover(body);
    PaintPiece(c, m, f);
    const Mask hole = c.Cover(Ellipse({128, 118}, {10, 18}));
    // The hole is a darker fill rather than a real gap, so what lies behind the tiara doesn't show
    // through it.
    c.Fill(Intersect(hole, m), Darker(f.color, 0.25f));
    PaintGem(c, {128, 84}, {9, 13}, f.accent);
    for (float side : {-1.0f, 1.0f}) PaintGem(c, {128 + side * 50, 120}, {7, 9}, f.accent);
    // Same centre and radii as the band, so the pearls follow its middle; the shorter range of
    // angles keeps them off the band's ends.
    for (const Vec& p : Arc({128, 250}, {100, 110}, kPi * 1.16f, kPi * 1.84f, 10)) c.Fill(Circle(p, 3.5f), kWhite);
}

} // namespace

// An unknown style returns false before any paint reaches the canvas. Names must match exactly.
bool PaintHat(Canvas& c, const Look& look) {
    const Fabric f = FabricOf(look);
    if (look.style == "sunhat") PaintSunhat(c, f);
    else if (look.style == "beanie") PaintBeanie(c, f);
    else if (look.style == "bow") PaintBow(c, f);
    else if (look.style == "cowboy") PaintCowboy(c, f);
    else if (look.style == "crown") PaintCrown(c, f);
    else if (look.style == "cap") PaintCap(c, f);
    else if (look.style == "beret") PaintBeret(c, f);
    else if (look.style == "tiara") PaintTiara(c, f);
    else return false;
    return true;
}

} // namespace art
