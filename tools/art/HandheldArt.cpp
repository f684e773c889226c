/*
 * Paints one hand-held prop in layers, picked by the look's style. PaintHandheld derives a Fabric
 * from the look and passes it to the matching painter; each painter lays its shapes back to front,
 * so the order of calls decides what hides what. Coordinates are picture units with y growing
 * downward. Parts of a tilted prop are drawn upright and turned about one shared point. Where a
 * print, a string bed or tiles must stay inside a part, a mask of that part is the clip.
 */
#include <cmath>
#include <numbers>

#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"
#include "tools/art/Random.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The fixed pivot (128, 128) matters: parts turned separately by one angle keep their places
// relative to each other. Give the parts of a prop the same tilt, or they drift apart.
Shape Turned(Shape s, float angle) { return Rotated(std::move(s), angle, {128, 128}); }

void PaintSteam(Canvas& c, Vec from) {
    for (float dx : {-22.0f, 0.0f, 22.0f}) {
        Points wisp;
        // Each wisp climbs 44 units while swaying 6 to either side through one full sine wave.
        // Adding dx to the phase makes the three wisps sway out of step.
        for (float t = 0; t <= 1.0f; t += 0.05f) wisp.push_back(from + Vec(dx + 6 * std::sin(t * 2 * kPi + dx), -t * 44));
        c.Fill(Stroke(wisp, 5), WithAlpha(Rgb(0.72f, 0.7f, 0.82f), 0.55f));
    }
}

void PaintMug(Canvas& c, const Fabric& f) {
    PaintSteam(c, {118, 66});
    PaintPiece(c, Stroke(Arc({170, 142}, {30, 34}, -kPi / 2, kPi / 2, 24), 15), Plain(f.color));
    const Shape body = Path()
                           .MoveTo({66, 84})
                           .LineTo({170, 84})
                           .LineTo({166, 196})
                           .QuadTo({164, 212}, {148, 212})
                           .LineTo({88, 212})
                           .QuadTo({72, 212}, {70, 196})
                           .Build();
    Fabric dots = f;
    dots.accent = kWhite;
    PaintPiece(c, body, dots);
    PaintPiece(c, Ellipse({118, 84}, {52, 13}), Trim(Lighter(f.color, 0.2f)));
    // Smaller than the rim and 2 units lower, so the rim looks thicker at the back: 77 - 71 = 6
    // units show above the drink and 97 - 95 = 2 below.
    c.Fill(Ellipse({118, 86}, {44, 9}), f.accent);
    for (Vec p : Points{{104, 84}, {124, 88}, {136, 82}}) c.Fill(RoundRect(p - Vec(6, 4), p + Vec(6, 4), 3), kWhite);
}

void PaintGuitar(Canvas& c, const Fabric& f) {
    const float tilt = -0.6f;
    // The neck goes down before the body, which covers its lower end: the neck stops at y = 130,
    // inside the upper ellipse that starts at 98.
    PaintPiece(c, Turned(RoundRect({118, 18}, {138, 130}, 4), tilt), Trim(Rgb(0.55f, 0.35f, 0.2f)));
    PaintPiece(c, Turned(RoundRect({114, 4}, {142, 34}, 6), tilt), Trim(f.accent));
    Shape body = Ellipse({128, 178}, {54, 48});
    body.Add(Ellipse({128, 132}, {40, 34}));
    body.Add(Ellipse({96, 112}, {12, 22}, 0.3f));
    body.Add(Ellipse({160, 112}, {12, 22}, -0.3f));
    const Mask m = c.Cover(Turned(body, tilt));
    PaintPiece(c, m, f);
    PaintGloss(c, m, 0.35f);
    PaintPiece(c, Turned(Path().MoveTo({104, 150}).QuadTo({100, 200}, {130, 212}).QuadTo({160, 206}, {150, 150}).Build(), tilt),
               Trim(f.accent));
    for (float y : {150.0f, 176.0f}) PaintPiece(c, Turned(RoundRect({112, y}, {144, y + 9}, 3), tilt), Trim(Rgb(0.85f, 0.85f, 0.88f)));
    for (float x : {123.0f, 128.0f, 133.0f}) c.Fill(Turned(Stroke({{x, 14}, {x, 196}}, 1.1f), tilt), Rgb(0.92f, 0.92f, 0.95f));
    for (Vec k : Points{{162, 190}, {150, 206}}) c.Fill(Turned(Circle(k, 5), tilt), Rgb(0.85f, 0.8f, 0.6f));
}

void PaintTeacup(Canvas& c, const Fabric& f) {
    // Saucer and handle come before the bowl, which then covers part of the saucer and the
    // handle's ends.
    PaintPiece(c, Ellipse({128, 192}, {100, 24}), Trim(f.color));
    c.Fill(Stroke(Arc({128, 192}, {92, 20}, 0, 2 * kPi, 60), 3), f.accent);
    PaintPiece(c, Stroke(Arc({186, 132}, {22, 22}, -kPi / 2, kPi / 2, 20), 10), Trim(f.color));
    const Shape bowl = Path()
                           .MoveTo({58, 100})
                           .LineTo({198, 100})
                           .CubicTo({198, 170}, {168, 190}, {128, 190})
                           .CubicTo({88, 190}, {58, 170}, {58, 100})
                           .Build();
    PaintPiece(c, bowl, f);
    PaintPiece(c, Ellipse({128, 100}, {70, 15}), Trim(f.accent));
    c.Fill(Ellipse({128, 102}, {62, 10}), Rgb(0.78f, 0.5f, 0.25f));
    PaintSteam(c, {128, 80});
}

void PaintClutch(Canvas& c, const Fabric& f) {
    PaintPiece(c, Stroke(CubicCurve({196, 96}, {250, 70}, {240, 30}, {200, 48}), 5), Trim(Darker(f.color, 0.2f)));
    const Shape body = RoundRect({36, 92}, {220, 196}, 16);
    const Mask m = c.Cover(body);
    PaintPiece(c, m, f);
    // The flap repeats the body's left, top and right limits (36, 92, 220), so a change to one
    // outline needs the same change in the other.
    const Shape flap = Path()
                           .MoveTo({36, 106})
                           .QuadTo({36, 92}, {52, 92})
                           .LineTo({204, 92})
                           .QuadTo({220, 92}, {220, 106})
                           .LineTo({136, 160})
                           .QuadTo({128, 166}, {120, 160})
                           .Build();
    Fabric flapFabric = f;
    flapFabric.color = Lighter(f.color, 0.12f);
    PaintPiece(c, flap, flapFabric);
    PaintGloss(c, m, 0.3f);
    c.Fill(Circle({128, 160}, 11), Darker(f.color, 0.35f));
    c.Fill(Circle({128, 160}, 8), f.accent);
}

void PaintLasso(Canvas& c, const Fabric& f) {
    Shape rope;
    for (int i = 0; i < 4; ++i) {
        // Each coil moves 4 right and 5 down while its radii shrink by 4 and 3. The right edge
        // therefore stays at x = 176 (104 + 72, then 108 + 68), and the left edge steps in by 8,
        // from 32 to 40 and on, which fans the coils out.
        const Vec centre(104 + i * 4.0f, 112 + i * 5.0f);
        rope.Add(Stroke(Arc(centre, {72 - i * 4.0f, 54 - i * 3.0f}, 0, 2 * kPi, 60), 11, true));
    }
    // The running loop and the loose end.
    const Points loop = Arc({188, 170}, {40, 52}, -kPi * 0.7f, kPi * 1.3f, 40);
    rope.Add(Stroke(loop, 10));
    const Points end = CubicCurve({150, 150}, {120, 200}, {80, 190}, {70, 236});
    rope.Add(Stroke(end, 10));
    const Mask m = c.Cover(rope);
    PaintPiece(c, m, Plain(f.color, 2.0f));
    Shape twist;
    for (float d = -256; d < 512; d += 8) twist.Add(Stroke({{d, 0}, {d + 120, 256}}, 2.2f));
    c.Fill(Intersect(c.Cover(twist), m), WithAlpha(f.accent, 0.7f));
    PaintPiece(c, Ellipse({152, 146}, {12, 10}, 0.4f), Trim(f.accent));
}

void PaintDiscoBall(Canvas& c, const Fabric& f) {
    c.Fill(Stroke({{128, 4}, {128, 60}}, 3), Rgb(0.5f, 0.5f, 0.55f));
    const Vec centre(128, 140);
    const float r = 82;
    const Shape ball = Circle(centre, r);
    const Mask m = c.Cover(ball);
    c.Fill(Dilate(m, 2.5f), OutlineOf(f.color));
    // Seeded by the look, and one value is drawn per tile in loop order, so an extra draw would
    // shift the brightness of the tiles after it.
    Random random(f.seed);
    // Mirror tiles on a sphere: rows of latitude, each cut into squares of longitude.
    for (int row = 0; row < 12; ++row) {
        const float a0 = -kPi / 2 + kPi * row / 12, a1 = -kPi / 2 + kPi * (row + 1) / 12;
        const int tiles = 16;
        for (int t = 0; t < tiles; ++t) {
            const float b0 = -kPi / 2 + kPi * t / tiles, b1 = -kPi / 2 + kPi * (t + 1) / tiles;
            // A point at latitude a and longitude b is seen straight on, its depth dropped, so
            // tiles narrow towards the sides. Near the middle row a tile beside the centre is
            // about 82 * sin(11.25 deg) = 16 units wide, the outermost one under 2.
            auto at = [&](float a, float b) { return centre + Vec(std::sin(b) * std::cos(a), std::sin(a)) * r; };
            const Shape tile = Polygon({at(a0, b0), at(a0, b1), at(a1, b1), at(a1, b0)});
            const float light = random.Range(0.0f, 1.0f);
            const Color tone = light > 0.86f  ? f.accent
                               : light > 0.7f ? Lighter(f.color, 0.7f)
                                              : Mix(Darker(f.color, 0.4f), f.color, light);
            c.Fill(Intersect(c.Cover(Scaled(tile, Vec(0.86f), (at(a0, b0) + at(a1, b1)) * 0.5f)), m), tone);
        }
    }
    // Runs after the tiles so one light falls across them all. The value is 1.25 at a point up and
    // left of the centre and falls to about 0.74 at the far rim: 1.25 - 0.55 * 121.7 / 131.2.
    c.Tone(m, [&](Vec p) {
        const float d = glm::length(p - centre - Vec(-26, -30)) / (r * 1.6f);
        return 1.25f - 0.55f * d;
    });
    for (Vec p : Points{{92, 96}, {180, 110}, {150, 200}, {40, 60}, {220, 60}}) c.Fill(Star(p, 14, 3, 4), WithAlpha(kWhite, 0.95f));
    for (Vec p : Points{{30, 180}, {226, 190}, {210, 24}}) c.Fill(Star(p, 10, 2.5f, 4), WithAlpha(f.accent, 0.9f));
}

void PaintScepter(Canvas& c, const Fabric& f) {
    const float tilt = 0.35f;
    const Fabric gold = Plain(f.color, 2.0f);
    PaintPiece(c, Turned(RoundRect({120, 96}, {136, 240}, 7), tilt), gold);
    for (float y : {120.0f, 180.0f, 226.0f})
        PaintPiece(c, Turned(RoundRect({112, y}, {144, y + 10}, 5), tilt), Trim(Darker(f.color, 0.1f)));
    // The crescent's two curves pass x = 128 at y = 111 and 102, which makes a cup 9 units thick
    // under the orb.
    PaintPiece(c, Turned(Path().MoveTo({92, 92}).QuadTo({128, 130}, {164, 92}).QuadTo({128, 112}, {92, 92}).Build(), tilt), gold);
    const Mask orb = c.Cover(Turned(Circle({128, 66}, 30), tilt));
    PaintPiece(c, orb, Plain(f.accent, 2.0f));
    PaintGloss(c, orb, 0.6f);
    c.Fill(Turned(Ellipse({118, 56}, {8, 5}, -0.6f), tilt), WithAlpha(kWhite, 0.85f));
    PaintPiece(c, Turned(Star({128, 26}, 14, 5, 4), tilt), gold);
    for (Vec p : Points{{70, 50}, {190, 140}, {60, 170}}) c.Fill(Star(p, 11, 2.5f, 4), WithAlpha(f.accent, 0.9f));
    Fabric sparkle = f;
    sparkle.accent = kWhite;
    sparkle.scale = 0.7f;
    // The rectangle repeats the shaft's, so the two must change together. Coming last, the print
    // also runs over the collars where they cross the shaft.
    PaintPrint(c, c.Cover(Turned(RoundRect({120, 96}, {136, 240}, 7), tilt)), sparkle);
}

void PaintRacket(Canvas& c, const Fabric& f) {
    const float tilt = -0.5f;
    const Fabric frame = Plain(f.color, 2.0f);
    const Shape head = Ellipse({128, 88}, {62, 76});
    PaintPiece(c, Turned(RoundRect({118, 196}, {138, 250}, 6), tilt), Trim(Rgb(0.25f, 0.25f, 0.3f)));
    for (float y = 204; y < 248; y += 10) c.Fill(Turned(Stroke({{118, y}, {138, y + 6}}, 2), tilt), Rgb(0.5f, 0.5f, 0.55f));
    PaintPiece(c, Turned(Polygon({{100, 150}, {124, 200}, {132, 200}, {156, 150}, {144, 150}, {128, 184}, {112, 150}}), tilt), frame);
    // The opening is 8 units smaller than the head on each side; strings are clipped to it, and
    // head minus opening gives the frame.
    const Mask inner = c.Cover(Turned(Ellipse({128, 88}, {54, 68}), tilt));
    Shape grid;
    for (float x = 80; x <= 176; x += 10) grid.Add(Stroke({{x, 10}, {x, 170}}, 1.6f));
    for (float y = 24; y <= 160; y += 10) grid.Add(Stroke({{60, y}, {196, y}}, 1.6f));
    c.Fill(inner, WithAlpha(Lighter(f.accent, 0.7f), 0.25f));
    c.Fill(Intersect(c.Cover(Turned(grid, tilt)), inner), Rgb(0.96f, 0.96f, 0.9f));
    PaintPiece(c, Subtract(c.Cover(Turned(head, tilt)), inner), frame);
    const Vec ball(60, 206);
    PaintPiece(c, Circle(ball, 26), Trim(f.accent));
    c.Fill(Stroke(Arc(ball + Vec(-30, 0), {22, 22}, -0.9f, 0.9f, 12), 3), kWhite);
    c.Fill(Stroke(Arc(ball + Vec(30, 0), {22, 22}, kPi - 0.9f, kPi + 0.9f, 12), 3), kWhite);
}

void PaintBriefcase(Canvas& c, const Fabric& f) {
    // Angles from pi to 2 pi give the upper half, as y grows downward. Its feet at y = 90 end up
    // under the case, whose top is at 86.
    PaintPiece(c, Stroke(Arc({128, 90}, {34, 30}, kPi, 2 * kPi, 20), 12), Trim(Darker(f.color, 0.1f)));
    const Mask m = c.Cover(RoundRect({32, 86}, {224, 212}, 14));
    PaintPiece(c, m, f);
    PaintGloss(c, m, 0.2f);
    c.Fill(Stroke({{34, 122}, {222, 122}}, 3), Darker(f.color, 0.4f));
    c.Fill(Dashes({{44, 200}, {212, 200}}, 4, 3, 1.4f), WithAlpha(f.accent, 0.6f));
    c.Fill(Dashes({{44, 96}, {212, 96}}, 4, 3, 1.4f), WithAlpha(f.accent, 0.6f));
    for (float x : {76.0f, 180.0f}) PaintPiece(c, RoundRect({x - 12, 112}, {x + 12, 134}, 3), Trim(f.accent));
    for (Vec p : Points{{40, 94}, {216, 94}, {40, 204}, {216, 204}}) c.Fill(Circle(p, 5), f.accent);
}

} // namespace

// Returns false for a style it doesn't know, with nothing painted. Styles are compared exactly, so
// case matters. A new prop needs its painter and a branch here.
bool PaintHandheld(Canvas& c, const Look& look) {
    const Fabric f = FabricOf(look);
    if (look.style == "mug") PaintMug(c, f);
    else if (look.style == "guitar") PaintGuitar(c, f);
    else if (look.style == "teacup") PaintTeacup(c, f);
    else if (look.style == "clutch") PaintClutch(c, f);
    else if (look.style == "lasso") PaintLasso(c, f);
    else if (look.style == "discoball") PaintDiscoBall(c, f);
    else if (look.style == "scepter") PaintScepter(c, f);
    else if (look.style == "racket") PaintRacket(c, f);
    else if (look.style == "briefcase") PaintBriefcase(c, f);
    else return false;
    return true;
}

} // namespace art
