/*
 * Paints the lower-body garment that a look's style names, and reports whether it knew the style.
 * Outlines are points around the centre line x = 128, given as a right half to be mirrored or as a
 * pair of legs. The body generally goes down before the waistband, and details such as stitching,
 * stripes and buttons come on top, because later paint covers earlier paint. Some painters keep
 * the body's mask to clip folds to it or to cut a slit.
 */
#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"

namespace art {
namespace {

// Both legs and the seat between them: the waist spans 128 +- `waist`, each hem runs from
// 128 + `inner` to 128 + `outer` at `hem`, the crotch sits at `crotch`.
Shape Trousers(float top, float waist, float outer, float inner, float hem, float crotch) {
    Shape s = Pair(Polygon({{128, top}, {128 + waist, top}, {128 + outer, hem}, {128 + inner, hem}, {128, crotch}}));
    // The seat narrows to nine tenths of the waist at the crotch, 84.8 to 171.2 for the shorts, so
    // it stays inside the legs' outer edges and leaves the silhouette to them.
    s.Add(Polygon({{128 - waist, top}, {128 + waist, top}, {128 + waist * 0.9f, crotch}, {128 - waist * 0.9f, crotch}}));
    return s;
}

// Callers paint the band after the garment and let it reach 2 below the garment's top, which hides
// that edge: the jeans start at 42 and their band runs from 30 to 44.
void PaintWaistband(Canvas& c, float top, float half, float height, const Fabric& f) {
    PaintPiece(c, RoundRect({128 - half, top}, {128 + half, top + height}, 4), Trim(Darker(f.color, 0.06f)));
}

void PaintShorts(Canvas& c, const Look& look, const Fabric& f) {
    const Mask m = c.Cover(Trousers(76, 48, 62, 4, 164, 122));
    PaintPiece(c, m, f);
    PaintWaistband(c, 62, 50, 16, f);
    if (look.Named("default")) {
        PaintPiece(c, Pair(RoundRect({130, 152}, {192, 168}, 4)), Trim(Lighter(f.color, 0.12f)));
        c.Fill(Stroke({{128, 78}, {128, 110}}, 2), StitchOf(f));
        c.Fill(Pair(Stroke(QuadCurve({150, 78}, {154, 96}, {174, 100}), 2)), StitchOf(f));
        c.Fill(Circle({128, 70}, 4.5f), Darker(f.accent, 0.2f));
        for (float x : {-30.0f, 30.0f}) c.Fill(Stroke({{128 + x, 62}, {128 + x, 78}}, 3), Darker(f.color, 0.2f));
        return;
    }
    // Beach shorts: a drawstring and piped side seams.
    c.Fill(Pair(Stroke({{170, 80}, {186, 160}}, 4)), f.accent);
    c.Fill(Stroke(QuadCurve({128, 72}, {116, 96}, {108, 104}), 3), f.accent);
    c.Fill(Stroke(QuadCurve({128, 72}, {140, 96}, {150, 102}), 3), f.accent);
    c.Fill(Circle({128, 72}, 4), f.accent);
    c.Fill(Pair(Dashes({{134, 158}, {190, 158}}, 4, 3, 1.5f)), StitchOf(f));
}

void PaintJeans(Canvas& c, const Fabric& f) {
    const Mask m = c.Cover(Trousers(42, 46, 48, 6, 238, 110));
    PaintPiece(c, m, f);
    PaintWaistband(c, 30, 48, 14, f);
    const Color stitch = WithAlpha(f.accent, 0.55f);
    c.Fill(Pair(Dashes(QuadCurve({148, 46}, {152, 70}, {174, 74}), 3, 3, 1.3f)), stitch);
    c.Fill(Dashes({{134, 46}, {134, 96}, {128, 104}}, 3, 3, 1.3f), stitch);
    c.Fill(Pair(Dashes({{138, 110}, {140, 236}}, 4, 3, 1.3f)), stitch);
    for (float x : {-40.0f, -14.0f, 14.0f, 40.0f}) c.Fill(Stroke({{128 + x, 28}, {128 + x, 45}}, 3.5f), Lighter(f.color, 0.2f));
    c.Fill(Circle({128, 37}, 4), f.accent);
    // Rips: frayed light slashes with threads across.
    Shape rips;
    for (Vec p : Points{{156, 150}, {152, 164}, {100, 110}, {104, 158}, {160, 200}, {96, 206}})
        rips.Add(Ellipse(p, {9, 2.6f}, 0.08f));
    c.Fill(rips, WithAlpha(f.accent, 0.95f));
    // Only four of the six rips get threads. These take the cloth's colour and reach 3 above and
    // below the centre, past the slash's half height of 2.6, so they cross it fully: the first
    // runs from {152, 147} to {153, 153}.
    for (Vec p : Points{{156, 150}, {100, 110}, {104, 158}, {160, 200}})
        for (float dx : {-4.0f, 0.0f, 4.0f}) c.Fill(Stroke({p + Vec(dx, -3), p + Vec(dx + 1, 3)}, 1), f.color);
}

void PaintPencil(Canvas& c, const Fabric& f) {
    Points half = {{128, 66}, {164, 66}};
    const Points hip = CubicCurve({164, 66}, {174, 96}, {172, 120}, {162, 206});
    // The curve's first point is skipped because half already ends with it, at {164, 66}.
    half.insert(half.end(), hip.begin() + 1, hip.end());
    half.push_back({128, 208});
    // The slit is cut before painting, so the notch belongs to the mask that gets painted. Its
    // wedge goes down to 210, past the hem at 208, and so leaves no sliver of cloth below it.
    const Mask skirt = Subtract(c.Cover(Symmetric(half)), c.Cover(Polygon({{128, 188}, {132, 210}, {124, 210}})));
    PaintPiece(c, skirt, f);
    PaintWaistband(c, 52, 38, 16, f);
    c.Fill(Circle({154, 60}, 4), f.accent);
    c.Fill(Pair(Stroke({{146, 70}, {148, 100}}, 2)), StitchOf(f));
    c.Fill(Dashes({{96, 200}, {160, 200}}, 4, 3, 1.4f), StitchOf(f));
}

void PaintFringe(Canvas& c, const Fabric& f) {
    const Mask skirt = c.Cover(Symmetric({{128, 64}, {164, 64}, {182, 156}, {128, 160}}));
    // The fringe first, so the skirt's hem lies over it.
    Shape fringe;
    // Here t is the distance from the centre in half hem widths, so outer strands lean outward and
    // end higher: the first runs from {76, 152} to about {70.2, 204.7}, while those near the
    // middle hang to about 214. The tops must stay above the hem, at 156 to 160, for the skirt to
    // hide them.
    for (float x = 76; x <= 180; x += 6) {
        const float t = (x - 128) / 54;
        fringe.Add(Stroke({{x, 152}, {x + t * 6, 214 - t * t * 10}}, 3.4f));
    }
    PaintPiece(c, fringe, Plain(f.color, 1.2f));
    PaintPiece(c, skirt, f);
    PaintWaistband(c, 52, 38, 14, f);
    c.Fill(Dashes({{76, 150}, {180, 150}}, 4, 3, 1.6f), WithAlpha(Lighter(f.color, 0.5f), 0.9f));
    for (float x : {98.0f, 128.0f, 158.0f}) {
        c.Fill(Circle({x, 142}, 5.5f), OutlineOf(Rgb(0.8f, 0.8f, 0.85f)));
        c.Fill(Circle({x, 142}, 4.2f), Rgb(0.85f, 0.85f, 0.9f));
    }
}

void PaintLeggings(Canvas& c, const Fabric& f) {
    Fabric plain = f;
    plain.pattern = Pattern::Plain;
    const Shape legs = Pair(Polygon({{128, 46}, {166, 46}, {166, 110}, {154, 236}, {134, 236}, {130, 112}}));
    Shape body = legs;
    body.Add(Polygon({{92, 46}, {164, 46}, {160, 110}, {96, 110}}));
    PaintPiece(c, body, plain);
    PaintWaistband(c, 30, 38, 18, f);
    // Sport stripes down the outer seams.
    for (float off : {0.0f, 7.0f}) c.Fill(Pair(Stroke({{160 - off * 0.2f, 52}, {150 - off * 0.8f, 232}}, 3.2f)), f.accent);
    c.Fill(Stroke({{128, 48}, {128, 110}}, 1.6f), StitchOf(f));
}

void PaintPleated(Canvas& c, const Fabric& f) {
    Points half = {{128, 72}, {164, 72}, {194, 176}};
    const Points hem = QuadCurve({194, 176}, {160, 184}, {128, 184});
    half.insert(half.end(), hem.begin() + 1, hem.end());
    const Mask skirt = c.Cover(Symmetric(half));
    PaintPiece(c, skirt, f);
    Shape pleats;
    // The pleats fan out, 10 apart at the waist and 19 at the hem: i = 3 runs from {158, 74} to
    // {185, 182}. The hem is higher than that at the sides, so the strokes are clipped to the
    // skirt's mask.
    for (int i = -3; i <= 3; ++i) pleats.Add(Stroke({{128.0f + i * 10, 74}, {128.0f + i * 19, 182}}, 2.2f));
    c.Fill(Intersect(c.Cover(pleats), skirt), WithAlpha(Darker(f.color, 0.45f), 0.6f));
    PaintWaistband(c, 58, 38, 16, f);
}

void PaintWide(Canvas& c, const Fabric& f) {
    const Mask m = c.Cover(Trousers(44, 40, 86, 6, 240, 128));
    PaintPiece(c, m, f);
    Shape folds;
    for (float s : {-1.0f, 1.0f}) {
        folds.Add(Stroke(QuadCurve({128 + s * 22, 132}, {128 + s * 40, 190}, {128 + s * 44, 236}), 2));
        folds.Add(Stroke(QuadCurve({128 + s * 34, 100}, {128 + s * 58, 170}, {128 + s * 70, 236}), 2));
    }
    c.Fill(Intersect(c.Cover(folds), m), WithAlpha(Darker(f.color, 0.3f), 0.5f));
    PaintWaistband(c, 26, 42, 20, Plain(f.accent));
    // A sash knotted at the side.
    const Fabric tie = Trim(f.accent);
    PaintPiece(c, Stroke(QuadCurve({154, 40}, {150, 62}, {142, 80}), 6), tie);
    PaintPiece(c, Stroke(QuadCurve({154, 40}, {164, 62}, {168, 78}), 6), tie);
    // The knot goes last, to cover the point where both tails start.
    PaintPiece(c, Ellipse({154, 36}, {8, 7}), tie);
}

void PaintMiniskirt(Canvas& c, const Fabric& f) {
    Points half = {{128, 92}, {172, 92}, {198, 178}};
    const Points hem = QuadCurve({198, 178}, {162, 186}, {128, 186});
    half.insert(half.end(), hem.begin() + 1, hem.end());
    PaintPiece(c, Symmetric(half), f);
    PaintPiece(c, RoundRect({80, 74}, {176, 94}, 6), Trim(f.accent));
    PaintPiece(c, RoundRect({112, 70}, {144, 98}, 5), Trim(Rgb(0.95f, 0.85f, 0.4f)));
    c.Fill(RoundRect({118, 76}, {138, 92}, 3), f.accent);
}

} // namespace

// Returns false, with nothing painted, for a style not handled here, so the caller can tell that
// no garment was drawn.
bool PaintPants(Canvas& c, const Look& look) {
    const Fabric f = FabricOf(look);
    if (look.style == "shorts") PaintShorts(c, look, f);
    else if (look.style == "jeans") PaintJeans(c, f);
    else if (look.style == "skirt" || look.style == "pencil" || look.style == "fringe") {
        if (look.Named("fringe") || look.style == "fringe") PaintFringe(c, f);
        else PaintPencil(c, f);
    } else if (look.style == "leggings") PaintLeggings(c, f);
    else if (look.style == "pleated") PaintPleated(c, f);
    else if (look.style == "wide") PaintWide(c, f);
    else if (look.style == "miniskirt") PaintMiniskirt(c, f);
    else return false;
    return true;
}

} // namespace art
