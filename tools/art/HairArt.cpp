/*
 * Paints a hair icon as stacked layers. PaintHair picks the builder for the style, which returns
 * outlines for behind and in front of the head plus strand lines, and then paints back hair, head,
 * front hair, shine, ties and last the print or flowers. That order gives the depth, and each
 * layer's strands are clipped to its own mask. The builders mix offsets from kHead with absolute
 * pixel positions laid out around x = 128, so head, hair and ties have to be moved together.
 */
#include <cmath>
#include <numbers>

#include "tools/art/ClothArt.h"
#include "tools/art/Figure.h"
#include "tools/art/Random.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// At scale 1 the face spans x 84 to 172 and y 58 to 166, and the outlines below sit around that.
const Vec kHead(128, 112);

// Hair is painted in layers: what hangs behind the head, the head, then what lies over it.
struct Hair {
    Shape back;
    Shape front;
    std::vector<Points> strands; // flowing lines, clipped to the hair
};

Points Join(std::initializer_list<Points> parts) {
    Points all;
    // No gap is bridged, so each part should begin where the last one ends; otherwise a straight
    // edge appears between them.
    for (const Points& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The hair that hugs the top of the head down to the temples, with a hairline at `line`.
Shape Cap(float line, float part = 0.0f) {
    Points top = Arc(kHead + Vec(0, 4), {54, 64}, kPi * 1.02f, kPi * 1.98f, 40);
    // Runs back from right to left under the crown arc to close the cap. part makes it lopsided:
    // 16 lowers the right control point by 16 and moves the left one 16 to the right.
    const Points hairline = CubicCurve({182, line}, {160, line - 30 + part}, {110 + part, line - 36}, {74, line});
    return Polygon(Join({top, hairline}));
}

Hair Long() {
    Hair h;
    Points right = QuadCurve({128, 46}, {186, 42}, {182, 100});
    // A sine wave on a steady outward drift; by y = 232 the drift alone adds about 16 pixels.
    for (float y = 104; y <= 232; y += 4) right.push_back({182 + 9 * std::sin((y - 100) / 15) + (y - 100) * 0.12f, y});
    // Starts at the last side point and ends on the axis, so the mirrored half joins without a
    // gap.
    const Points hem = CubicCurve({right.back()}, {180, 244}, {150, 236}, {128, 232});
    h.back = Symmetric(Join({right, hem}));
    h.front = Cap(112, 16);
    // A long lock falling in front of each shoulder.
    for (float side : {-1.0f, 1.0f}) {
        Points lock;
        for (float y = 96; y <= 216; y += 4) lock.push_back({128 + side * (58 + 6 * std::sin((y - 96) / 13)), y});
        for (float y = 216; y >= 96; y -= 4) lock.push_back({128 + side * (44 + 5 * std::sin((y - 90) / 13)), y});
        h.front.Add(Polygon(lock));
    }
    for (float x : {-40.0f, -20.0f, 20.0f, 40.0f}) {
        Points s;
        // Strands fan out downwards: an offset of 40 at y = 70 grows to about 73 at y = 220,
        // before the wave.
        for (float y = 70; y <= 220; y += 5) s.push_back({128 + x * (1 + (y - 70) / 180) + 6 * std::sin(y / 15), y});
        h.strands.push_back(s);
    }
    return h;
}

Hair Bob() {
    Hair h;
    Points right = QuadCurve({128, 44}, {190, 44}, {186, 120});
    const Points tip = QuadCurve({186, 120}, {188, 172}, {166, 180});
    h.back = Symmetric(Join({right, tip, Points{{128, 178}}}));
    // Blunt bangs with a straight cut across the brow.
    Points bangs = Arc(kHead + Vec(0, 6), {55, 62}, kPi, 2 * kPi, 40);
    bangs.push_back({183, 120});
    bangs.push_back({170, 92});
    bangs.push_back({86, 92});
    bangs.push_back({73, 120});
    h.front = Polygon(bangs);
    for (float side : {-1.0f, 1.0f})
        h.front.Add(Polygon({{128 + side * 72, 112}, {128 + side * 56, 100}, {128 + side * 52, 174}, {128 + side * 64, 180}}));
    for (float x = -36; x <= 36; x += 18) h.strands.push_back(QuadCurve({128 + x * 0.3f, 50}, {128 + x, 60}, {128 + x * 1.05f, 90}));
    return h;
}

Hair Ponytail() {
    Hair h;
    Points tail = CubicCurve({160, 62}, {226, 44}, {232, 120}, {206, 214});
    const Points inner = CubicCurve({206, 214}, {214, 150}, {196, 100}, {166, 86});
    h.back = Polygon(Join({tail, inner}));
    h.front = Cap(104, -20);
    h.strands.push_back(CubicCurve({170, 70}, {214, 66}, {220, 130}, {206, 200}));
    h.strands.push_back(CubicCurve({166, 78}, {200, 86}, {206, 140}, {200, 190}));
    h.strands.push_back(QuadCurve({100, 60}, {120, 54}, {160, 64}));
    return h;
}

Hair Bun() {
    Hair h;
    // Spans y 14 to 78; the head and cap painted later hide its lower part.
    h.back = Circle({128, 46}, 32);
    h.front = Cap(104);
    h.strands.push_back(Arc({128, 46}, {20, 18}, 0.3f, 5.5f));
    h.strands.push_back(Arc({128, 46}, {10, 9}, 1.0f, 6.0f));
    for (float x : {-30.0f, 0.0f, 30.0f}) h.strands.push_back(QuadCurve({128 + x, 100}, {128 + x * 1.3f, 80}, {128 + x * 0.5f, 62}));
    return h;
}

Hair Curly() {
    Hair h;
    // A fixed seed, so the curls are the same on every run.
    Random random(7);
    for (float a = 0; a < 2 * kPi; a += 0.26f) {
        const Vec p = kHead + Vec(0, 14) + Vec(std::cos(a) * 76, std::sin(a) * 88);
        // Leaves the ring of curls open at the bottom, where it would dip to y = 214.
        if (p.y > 200) continue;
        h.back.Add(Circle(p, random.Range(20, 27)));
    }
    h.back.Add(Ellipse(kHead + Vec(0, 12), {74, 84}));
    for (float x = -46; x <= 46; x += 15.5f) h.front.Add(Circle({128 + x, 70 + std::abs(x) * 0.35f}, 14));
    h.front.Add(Cap(84));
    for (float a = 0.2f; a < 2 * kPi; a += 0.7f) {
        const Vec p = kHead + Vec(0, 14) + Vec(std::cos(a) * 68, std::sin(a) * 78);
        if (p.y < 196) h.strands.push_back(Arc(p, {9, 9}, a, a + 4.5f, 12));
    }
    return h;
}

Hair Pixie() {
    Hair h;
    h.back = Ellipse(kHead + Vec(0, -4), {56, 56});
    // Spiky fringe swept to one side.
    Points fringe = Arc(kHead + Vec(0, 2), {56, 58}, kPi * 0.98f, kPi * 2.0f, 32);
    // Listed right to left to follow on from the arc, alternating hanging tips near y = 100 with
    // notches near y = 77.
    for (Vec p : Points{{184, 100}, {168, 80}, {156, 104}, {146, 78}, {130, 102}, {120, 76}, {104, 98}, {98, 74}, {82, 102}, {72, 96}})
        fringe.push_back(p);
    h.front = Polygon(fringe);
    for (float x = -30; x <= 30; x += 15) h.strands.push_back(QuadCurve({128 + x - 10, 54}, {128 + x, 66}, {128 + x + 16, 90}));
    return h;
}

Hair Braid() {
    Hair h;
    h.front = Cap(104, 18);
    // The braid falls over the left shoulder.
    for (int i = 0; i < 8; ++i) {
        const float t = i / 7.0f;
        const Vec p(80 - 6 * t, 120 + 15 * i);
        const float r = 17 - 6 * t;
        // Eight links 15 pixels apart, leaning left and right in turn and shrinking from radius 17
        // to 11, read as a plait.
        h.front.Add(Ellipse(p + Vec(i % 2 ? 4 : -4, 0), {r, r * 0.75f}, i % 2 ? 0.6f : -0.6f));
    }
    h.front.Add(Ellipse({82, 104}, {18, 22}));
    h.back = Ellipse(kHead + Vec(0, -2), {58, 60});
    for (int i = 0; i < 7; ++i) {
        // The same drift and step as the links above, so each crease lies on its link.
        const Vec p(80 - 6 * (i / 7.0f), 120 + 15 * i);
        h.strands.push_back(QuadCurve(p + Vec(-12, -6), p + Vec(0, 4), p + Vec(12, -4), 8));
    }
    h.strands.push_back(QuadCurve({170, 74}, {150, 56}, {110, 62}));
    return h;
}

Hair Twintails() {
    Hair h;
    for (float side : {-1.0f, 1.0f}) {
        // side is -1 or 1 and multiplies each horizontal offset, so one set of numbers draws both
        // tails.
        const Vec root(128 + side * 58, 92);
        const Vec tip = root + Vec(side * 34, 146);
        Points outer = CubicCurve(root + Vec(0, -6), root + Vec(side * 70, -6), root + Vec(side * 74, 100), tip);
        const Points inner = CubicCurve(tip, root + Vec(side * 30, 110), root + Vec(side * 4, 60), root + Vec(-side * 6, 16));
        h.back.Add(Polygon(Join({outer, inner})));
        h.strands.push_back(CubicCurve(root, root + Vec(side * 44, 14), root + Vec(side * 50, 90), tip));
        h.strands.push_back(CubicCurve(root, root + Vec(side * 26, 24), root + Vec(side * 30, 96), tip));
    }
    h.front = Cap(104);
    h.front.Add(Polygon({{126, 50}, {130, 50}, {130, 66}, {126, 66}}));
    h.strands.push_back(QuadCurve({128, 52}, {100, 62}, {84, 96}));
    h.strands.push_back(QuadCurve({128, 52}, {156, 62}, {172, 96}));
    return h;
}

// Flowers along the hairline, for a floral look.
void PaintFlowerCrown(Canvas& c, const Fabric& f) {
    Fabric flower = Trim(f.accent);
    for (const Vec& p : Arc(kHead + Vec(0, 4), {54, 56}, kPi * 1.1f, kPi * 1.9f, 6)) {
        Shape petals;
        for (int i = 0; i < 5; ++i) {
            // Adding p.x turns each of the seven flowers differently without a random generator.
            const float a = i * 2 * kPi / 5 + p.x;
            petals.Add(Ellipse(p + Vec(std::cos(a), std::sin(a)) * 6.0f, {6, 4.5f}, a));
        }
        PaintPiece(c, petals, flower);
        c.Fill(Circle(p, 3.5f), Rgb(1.0f, 0.9f, 0.4f));
    }
}

void PaintTies(Canvas& c, const Look& look) {
    const Fabric tie = Trim(look.accent);
    // Positions match the outlines of each builder; curly has no tie.
    if (look.style == "ponytail") PaintPiece(c, Ellipse({164, 70}, {8, 12}, 0.5f), tie);
    if (look.style == "twintails")
        for (float side : {-1.0f, 1.0f}) {
            PaintPiece(c, Circle({128 + side * 62, 96}, 9), tie);
            PaintPiece(c, Circle({128 + side * 80, 104}, 7), tie);
        }
    if (look.style == "bun") PaintPiece(c, Stroke({{150, 30}, {104, 62}}, 4), tie);
    if (look.style == "bob") PaintPiece(c, RoundRect({150, 80}, {176, 88}, 3), tie);
    if (look.style == "long") PaintPiece(c, Star({166, 84}, 10, 4, 5), tie);
    if (look.style == "braid") PaintPiece(c, Ellipse({70, 226}, {9, 6}), tie);
    if (look.style == "pixie") PaintPiece(c, Stroke({{166, 66}, {178, 84}}, 5), tie);
}

void PaintLayer(Canvas& c, const Mask& hair, const Look& look, const Hair& h) {
    Fabric f = FabricOf(look);
    // The print is left out here because PaintHair lays it once over both layers.
    f.pattern = Pattern::Plain;
    PaintPiece(c, hair, f);
    Shape lines;
    // Both layers get the full strand list, and the mask keeps just what falls on this one.
    for (const Points& s : h.strands) lines.Add(Stroke(s, 2.2f));
    c.Fill(Intersect(c.Cover(lines), hair), WithAlpha(Darker(look.color, 0.35f), 0.6f));
}

} // namespace

bool PaintHair(Canvas& c, const Look& look) {
    Hair h;
    if (look.style == "long") h = Long();
    else if (look.style == "bob") h = Bob();
    else if (look.style == "ponytail") h = Ponytail();
    else if (look.style == "bun") h = Bun();
    else if (look.style == "curly") h = Curly();
    else if (look.style == "pixie") h = Pixie();
    else if (look.style == "braid") h = Braid();
    else if (look.style == "twintails") h = Twintails();
    else return false;

    const Mask back = c.Cover(h.back);
    PaintLayer(c, back, look, h);
    const Mask head = PaintFaintHead(c, kHead, 1.0f, 0.6f);
    const Mask front = c.Cover(h.front);
    PaintLayer(c, front, look, h);
    // The shine band across the crown.
    const Mask shine = c.Cover(Stroke(Arc(kHead + Vec(0, 8), {40, 42}, kPi * 1.2f, kPi * 1.55f, 16), 7));
    // Clipped to the front hair, so the band cannot land on the face.
    c.Fill(Intersect(shine, front), WithAlpha(Lighter(look.color, 0.6f), 0.55f));
    PaintTies(c, look);

    const Fabric f = FabricOf(look);
    // Flowers replace the floral print. Other prints skip the back hair hidden by the head but
    // keep the front hair over it, and one call over the joined mask lets the pattern run on
    // between them.
    if (look.pattern == Pattern::Floral) PaintFlowerCrown(c, f);
    else PaintPrint(c, Union(Subtract(back, head), front), f);
    return true;
}

} // namespace art
