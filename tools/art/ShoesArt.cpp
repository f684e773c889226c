/*
 * Paints footwear for a look: sandals as two soles seen from above, other known styles as a pair
 * of side views. For a side view the same drawing runs twice at different offsets, with the back
 * shoe first and the canvas treated in between. Shapes are written in one common set of
 * coordinates and pass through a single mapping that scales and then moves them, so the style
 * painters need not know which shoe of the pair they draw. Within a painter, order matters: soles
 * and heels come before the uppers that overlap them, and trim comes last.
 */
#include <algorithm>

#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"

namespace art {
namespace {

// Paints one shoe of a pair, moved by `offset` (the back shoe sits up and to the left).
class Shoe {
public:
    // The canvas and the look are held by reference, so both must outlive the Shoe; the fabric is
    // worked out once here and kept as a copy.
    Shoe(Canvas& canvas, const Look& look, Vec offset) : c(canvas), look_(look), f(FabricOf(look)), o(offset) {}

    // A style without a branch here paints nothing and gives no sign of it, so PaintShoes checks
    // the style first. For heels and boots the look's name chooses between two designs.
    void Paint() {
        if (look_.style == "sneakers") Sneaker();
        else if (look_.style == "heels" || look_.style == "pumps") look_.Named("pumps") ? Pump() : Stiletto();
        else if (look_.style == "flats") Flat();
        else if (look_.style == "boots") look_.Named("western") ? Western() : SnowBoot();
        else if (look_.style == "skates") Skate();
    }

private:
    // Low shoes are drawn larger so they fill their picture like the tall ones.
    Vec Scale() const { return look_.style == "flats" ? Vec(1.05f, 1.5f) : Vec(1.0f); }
    // Scaling comes first, about {136, 206} near the ground, so that the offset itself is not
    // stretched and low shoes grow upward from the floor. For flats with offset {8, 8}, the point
    // {46, 168} scales to {41.5, 149} and lands at {49.5, 157}. Moving first would turn a downward
    // offset of 8 into 12.
    Shape At(Shape s) const { return Translated(Scaled(std::move(s), Scale(), {136, 206}), o); }
    // Piece and Solid apply At themselves, so they take unmapped shapes. Code that calls
    // PaintPiece or Cover directly must wrap the shape in At, or that part will not move with its
    // shoe.
    void Piece(const Shape& s, const Fabric& fabric) { PaintPiece(c, At(s), fabric); }
    void Solid(const Shape& s, Color color) { c.Fill(At(s), color); }

    void Sneaker() {
        Piece(Path()
                  .MoveTo({44, 184})
                  .LineTo({212, 184})
                  .QuadTo({230, 186}, {226, 198})
                  .QuadTo({222, 208}, {206, 208})
                  .LineTo({52, 208})
                  .QuadTo({38, 206}, {40, 194})
                  .Build(),
              Trim(Rgb(0.88f, 0.88f, 0.9f)));
        const Shape upper = Path()
                                .MoveTo({46, 124})
                                .QuadTo({52, 110}, {66, 112})
                                .QuadTo({84, 126}, {104, 122})
                                .LineTo({120, 98})
                                .LineTo({138, 100})
                                .QuadTo({150, 130}, {196, 148})
                                .QuadTo({226, 160}, {222, 186})
                                .LineTo({44, 186})
                                .Build();
        Fabric plain = f;
        plain.pattern = Pattern::Plain;
        // The upper's mask is kept so that the side stripes can be cut off at its edge; it is
        // built through At, as the stripes are, so the two line up.
        const Mask m = c.Cover(At(upper));
        PaintPiece(c, m, plain);
        // Side stripes, as a runner has them.
        for (float d : {0.0f, 16.0f})
            c.Fill(Intersect(c.Cover(At(Polygon({{86 + d, 180}, {100 + d, 180}, {146 + d, 132}, {134 + d, 128}}))), m), f.accent);
        Piece(Path().MoveTo({180, 150}).QuadTo({224, 160}, {222, 184}).LineTo({190, 184}).Build(), Trim(Lighter(f.color, 0.3f)));
        // The laces step down the slope of the tongue by {12, 9}: the first runs from {126, 116}
        // to {140, 108}, and the last is centred near {168, 139}.
        for (int i = 0; i < 4; ++i) {
            const Vec p = Vec(132, 112) + Vec(12, 9) * static_cast<float>(i);
            Solid(Stroke({p + Vec(-6, 4), p + Vec(8, -4)}, 3), Darker(f.accent, 0.1f));
        }
        Solid(Stroke({{38, 198}, {228, 198}}, 2), WithAlpha(f.accent, 0.8f));
        Piece(RoundRect({40, 120}, {56, 150}, 4), Trim(f.accent));
    }

    void Stiletto() {
        const Shape heel = Polygon({{58, 152}, {76, 156}, {70, 212}, {64, 212}});
        // The heel goes first, because the body's lower back edge has to cover its top.
        Piece(heel, Trim(Darker(f.color, 0.15f)));
        const Shape body = Path()
                               .MoveTo({54, 114})
                               .QuadTo({76, 118}, {96, 140})
                               .QuadTo({130, 170}, {166, 168})
                               .QuadTo({210, 176}, {232, 196})
                               .QuadTo({200, 204}, {160, 196})
                               .QuadTo({110, 184}, {80, 158})
                               .LineTo({56, 156})
                               .Build();
        PaintPiece(c, At(body), f);
        Solid(Stroke({{80, 158}, {110, 182}, {160, 194}, {228, 196}}, 2.5f), Darker(f.color, 0.35f));
        Piece(Star({104, 146}, 9, 4, 4), Trim(f.accent));
    }

    void Pump() {
        Piece(Polygon({{52, 168}, {78, 170}, {76, 212}, {56, 212}}), Trim(Darker(f.color, 0.1f)));
        const Shape body = Path()
                               .MoveTo({50, 134})
                               .QuadTo({72, 134}, {94, 152})
                               .QuadTo({130, 174}, {172, 166})
                               .QuadTo({216, 170}, {226, 194})
                               .QuadTo({224, 206}, {196, 206})
                               .QuadTo({120, 204}, {84, 176})
                               .LineTo({50, 172})
                               .Build();
        const Mask m = c.Cover(At(body));
        PaintPiece(c, m, f);
        PaintGloss(c, m, 0.45f);
        Solid(Stroke(QuadCurve({84, 176}, {130, 202}, {200, 205}), 2.5f), Lighter(f.color, 0.25f));
    }

    void Flat() {
        // These coordinates look too flat because At stretches them afterwards: the shoe spans y
        // from 168 to 212 here, 44 high, and is drawn 66 high, from 149 to 215 before the offset.
        Piece(Path().MoveTo({44, 200}).LineTo({210, 200}).QuadTo({230, 202}, {226, 210}).LineTo({46, 212}).Build(),
              Trim(Darker(f.color, 0.2f)));
        const Shape body = Path()
                               .MoveTo({46, 168})
                               .QuadTo({70, 170}, {96, 186})
                               .QuadTo({134, 196}, {170, 178})
                               .QuadTo({226, 176}, {226, 204})
                               .LineTo({46, 204})
                               .Build();
        PaintPiece(c, At(body), f);
        // The open top shows the lining inside.
        Solid(Path().MoveTo({50, 172}).QuadTo({96, 184}, {150, 186}).QuadTo({100, 194}, {54, 182}).Build(), Darker(f.color, 0.35f));
        const Fabric bow = Trim(f.accent);
        Piece(Ellipse({162, 180}, {10, 6}, -0.5f), bow);
        Piece(Ellipse({178, 180}, {10, 6}, 0.5f), bow);
        // Painted last, to cover the place where the two loops of the bow overlap.
        Piece(Circle({170, 182}, 4), bow);
    }

    void SnowBoot() {
        Piece(RoundRect({48, 196}, {222, 216}, 8), Trim(f.accent));
        const Shape body = Path()
                               .MoveTo({64, 66})
                               .LineTo({144, 66})
                               .LineTo({146, 140})
                               .QuadTo({170, 150}, {204, 160})
                               .QuadTo({226, 170}, {222, 198})
                               .LineTo({56, 198})
                               .LineTo({58, 120})
                               .Build();
        PaintPiece(c, At(body), f);
        for (int i = 0; i < 4; ++i)
            Solid(Stroke({{150.0f + i * 14, 146.0f + i * 4}, {156.0f + i * 14, 160.0f + i * 4}}, 2.5f), StitchOf(f));
        // A fluffy cuff of little puffs.
        Shape fur;
        // The remainder by 24 makes neighbouring puffs alternate in height: x = 60 leaves 12 and
        // sits at y = 74, while x = 72 leaves 0 and sits at 68. This relies on x starting at a
        // multiple of 12 and growing by 12; with another step the zigzag would break up.
        for (float x = 60; x <= 148; x += 12) fur.Add(Circle({x, 70 + (static_cast<int>(x) % 24 ? 4.0f : -2.0f)}, 12));
        Piece(fur, Trim(Lighter(f.color, 0.5f)));
        Shape tufts;
        for (float x = 62; x <= 146; x += 12) tufts.Add(Stroke(Arc({x, 74}, {6, 5}, 3.6f, 5.8f, 8), 1.5f));
        Solid(tufts, WithAlpha(Darker(f.color, 0.25f), 0.6f));
        Solid(Dashes({{50, 200}, {220, 200}}, 4, 3, 1.5f), Lighter(f.accent, 0.4f));
    }

    void Western() {
        Piece(Polygon({{58, 190}, {88, 190}, {84, 214}, {62, 214}}), Trim(f.accent));
        const Shape body = Path()
                               .MoveTo({68, 40})
                               .QuadTo({96, 54}, {108, 50})
                               .QuadTo({122, 44}, {140, 40})
                               .LineTo({136, 150})
                               .QuadTo({170, 160}, {200, 170})
                               .QuadTo({226, 178}, {236, 194})
                               .QuadTo({210, 200}, {180, 196})
                               .QuadTo({120, 194}, {60, 192})
                               .LineTo({72, 130})
                               .Build();
        PaintPiece(c, At(body), f);
        // Decorative stitching on the shaft.
        Solid(Stroke(CubicCurve({84, 70}, {120, 84}, {80, 110}, {116, 130}), 2.4f), f.accent);
        Solid(Stroke(CubicCurve({124, 64}, {92, 84}, {132, 104}, {100, 128}), 2.4f), f.accent);
        Solid(Dashes(QuadCurve({140, 158}, {190, 170}, {226, 190}), 3, 3, 1.6f), Lighter(f.accent, 0.3f));
        Solid(Stroke({{60, 190}, {232, 194}}, 2.5f), Darker(f.color, 0.4f));
    }

    void Skate() {
        const Fabric wheel = Trim(f.accent);
        Piece(RoundRect({52, 176}, {214, 190}, 4), Trim(Rgb(0.8f, 0.8f, 0.84f)));
        // The wheels reach up to y = 186 and are painted after the plate, which ends at 190, so
        // they overlap its lower edge. Each hub must follow its own wheel or be hidden by it.
        for (float x : {72.0f, 112.0f, 156.0f, 196.0f}) {
            Piece(Circle({x, 200}, 14), wheel);
            Solid(Circle({x, 200}, 5), Rgb(0.9f, 0.9f, 0.95f));
        }
        Piece(RoundRect({210, 172}, {230, 194}, 6), Trim(Rgb(0.95f, 0.3f, 0.5f)));
        const Shape body = Path()
                               .MoveTo({62, 62})
                               .LineTo({140, 62})
                               .LineTo({144, 128})
                               .QuadTo({176, 136}, {204, 150})
                               .QuadTo({222, 160}, {216, 178})
                               .LineTo({56, 178})
                               .LineTo({58, 110})
                               .Build();
        PaintPiece(c, At(body), f);
        Piece(RoundRect({58, 58}, {146, 74}, 5), Trim(Lighter(f.color, 0.3f)));
        for (int i = 0; i < 5; ++i) {
            const Vec p = Vec(136, 82) + Vec(4, 12) * static_cast<float>(i);
            Solid(Stroke({p + Vec(-10, -3), p + Vec(8, 3)}, 3), kWhite);
        }
    }

    Canvas& c;
    const Look& look_;
    Fabric f;
    Vec o;
};

void PaintSandals(Canvas& c, const Look& look) {
    const Fabric strap = Trim(look.color);
    Fabric bed = Trim(look.accent);
    bed.outline = 2.5f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec at(128 + side * 44, 130);
        const float tilt = side * 0.08f;
        const Shape sole = Path()
                               .MoveTo(at + Vec(0, 96))
                               .CubicTo(at + Vec(-30, 96), at + Vec(-26, 30), at + Vec(-30, -20))
                               .CubicTo(at + Vec(-34, -70), at + Vec(-16, -98), at + Vec(2, -98))
                               .CubicTo(at + Vec(24, -98), at + Vec(34, -70), at + Vec(30, -20))
                               .CubicTo(at + Vec(26, 30), at + Vec(30, 96), at + Vec(0, 96))
                               .Build();
        // The sole is drawn for side = 1 and is not symmetrical, so the other foot needs a mirror
        // image about its own centre. The mirroring comes before the rotation, and tilt has the
        // opposite sign there, so the two soles lean opposite ways.
        const Shape tiltedSole = Rotated(side > 0 ? sole : MirroredX(sole, at.x), tilt, at);
        PaintPiece(c, tiltedSole, bed);
        const Mask clip = c.Cover(tiltedSole);
        Shape straps;
        straps.Add(Stroke({at + Vec(-34, -44), at + Vec(34, -52)}, 14));
        straps.Add(Stroke({at + Vec(-34, -6), at + Vec(34, 22)}, 10));
        straps.Add(Stroke({at + Vec(34, -6), at + Vec(-34, 22)}, 10));
        straps.Add(Stroke({at + Vec(-34, 66), at + Vec(34, 66)}, 9));
        // The straps turn by the same tilt about the same point as the sole, or they would sit
        // askew on it. They are drawn out to 34 on both sides, beyond the sole, and then cut to
        // its mask grown by 3, which lets them wrap slightly over the edge.
        const Mask band = Intersect(c.Cover(Rotated(straps, tilt, at)), Dilate(clip, 3));
        PaintPiece(c, band, strap);
        c.Fill(Circle(at + Vec(side * 26, 64), 4), Lighter(look.accent, 0.2f));
    }
}

} // namespace

bool PaintShoes(Canvas& c, const Look& look) {
    // Keep this list in step with the branches in Shoe::Paint: a style listed here without a
    // branch there would return true with no shoe drawn. Sandals are handled apart and do not
    // belong in it.
    static const char* kStyles[] = {"sneakers", "heels", "pumps", "flats", "boots", "skates"};
    if (look.style == "sandals") {
        PaintSandals(c, look);
        return true;
    }
    if (std::find(std::begin(kStyles), std::end(kStyles), look.style) == std::end(kStyles)) return false;
    Shoe(c, look, {-24, -30}).Paint();
    // This has to run between the two shoes: it acts on the canvas while only the back shoe is
    // there, and the front shoe, 32 further right and 38 lower, is then painted over the result.
    SetBack(c, 0.22f);
    Shoe(c, look, {8, 8}).Paint();
    return true;
}

} // namespace art
