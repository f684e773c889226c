/*
 * Paints the pictures the interface is built from: buttons, bars, cards, icons and a loading
 * background. UiPictures lists them by name with a canvas width, height and painter, and each
 * painter's coordinates are fixed numbers that fit the size in its row. The painters work from
 * back to front, commonly a soft shadow, a grown darker copy as outline, a gradient face and then
 * white highlights. SoftShadow and Glossy hold the steps that several of them share.
 */
#include "tools/art/UiArt.h"

#include <cmath>
#include <numbers>

#include "tools/art/Fabric.h"
#include "tools/art/Random.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The screens tint these pictures (a pink or lilac button, an orange or pink bar), so the art
// keeps light, pastel colours that a tint multiplies into the shade it asks for.
const Color kPink = Rgb(1.0f, 0.78f, 0.87f);
const Color kPinkDeep = Rgb(0.95f, 0.55f, 0.72f);

// Moves the shape's mask down by `dy`, then blurs it. Call it before painting the shape itself, or
// the shadow lands on top. The canvas needs free space below the shape for the shift and the blur.
void SoftShadow(Canvas& c, const Shape& shape, int dy, int blur, float alpha) {
    c.Fill(Blur(Shift(c.Cover(shape), 0, dy), blur), WithAlpha(Rgb(0.3f, 0.1f, 0.25f), alpha));
}

// A glossy rounded shape: a darker lip underneath, a vertical gradient face and a highlight.
void Glossy(Canvas& c, Vec min, Vec max, float radius, Color top, Color bottom, float lip) {
    // The face stops `lip` above the bottom and the lip shape starts `lip` below the top, so they
    // overlap and only the lowest strip of the lip stays visible. For the button, with a bottom of
    // 150 and a lip of 12, the face ends at 138 and the strip runs from there to 150.
    const Shape face = RoundRect(min, max - Vec(0, lip), radius);
    const Mask lipMask = c.Cover(RoundRect(min + Vec(0, lip), max, radius));
    c.Fill(Dilate(lipMask, 2.0f), Darker(bottom, 0.3f));
    c.Fill(lipMask, Darker(bottom, 0.12f));
    const Mask faceMask = c.Cover(face);
    c.Fill(Dilate(faceMask, 2.0f), Darker(bottom, 0.25f));
    // Runs over the face's height alone, 132 for the button, so `bottom` is reached just where the
    // lip begins. The box has to be taller than `lip`, since this height is the divisor.
    c.Fill(faceMask, [&](Vec p) { return Mix(top, bottom, glm::clamp((p.y - min.y) / (max.y - min.y - lip), 0.0f, 1.0f)); });
    const float h = max.y - min.y - lip;
    const Mask shine = c.Cover(
        RoundRect(min + Vec(radius * 0.5f, h * 0.08f), Vec(max.x - radius * 0.5f, min.y + h * 0.48f), radius * 0.6f));
    // Fades with the distance from the box's top, down to 0.1 at 48 percent of the face height.
    // The shine starts at 8 percent, so its brightest row has an alpha of 0.475 rather than 0.55.
    c.Fill(shine, [&](Vec p) { return WithAlpha(kWhite, 0.55f - 0.45f * (p.y - min.y) / (h * 0.48f)); });
}

void Button(Canvas& c) {
    SoftShadow(c, RoundRect({10, 14}, {502, 152}, 64), 4, 10, 0.3f);
    Glossy(c, {8, 6}, {504, 150}, 64, Rgb(1.0f, 0.9f, 0.95f), kPink, 12);
    Random random(4);
    // The range for y keeps the stars' centres in the upper part of the button, within the shine,
    // which runs from about 17 to 69.
    for (int i = 0; i < 5; ++i)
        c.Fill(Star({random.Range(60, 450), random.Range(22, 44)}, random.Range(5, 9), 1.6f, 4), WithAlpha(kWhite, 0.9f));
}

void Panel(Canvas& c) {
    // Leaves 28 pixels free at the bottom, as much as the shadow's shift of 10 and blur of 18
    // together.
    const Shape panel = RoundRect({20, 14}, {492, 484}, 44);
    SoftShadow(c, panel, 10, 18, 0.35f);
    const Mask m = c.Cover(panel);
    c.Fill(Dilate(m, 2.0f), Rgb(0.95f, 0.85f, 0.92f));
    c.Fill(m, [](Vec p) { return Mix(kWhite, Rgb(0.99f, 0.96f, 0.99f), p.y / 512); });
}

void BarBack(Canvas& c) {
    const Shape bar = RoundRect({2, 2}, {510, 46}, 22);
    const Mask m = c.Cover(bar);
    c.Fill(Dilate(m, 1.5f), Rgb(0.7f, 0.7f, 0.75f));
    c.Fill(m, Rgb(0.9f, 0.9f, 0.93f));
    // An inner shadow along the top edge: the bar looks like a groove.
    c.Fill(Intersect(Blur(Subtract(m, Shift(m, 0, 5)), 4), m), WithAlpha(Rgb(0.45f, 0.42f, 0.5f), 0.6f));
}

void BarFill(Canvas& c) {
    const Mask m = c.Cover(RoundRect({4, 4}, {508, 44}, 20));
    c.Fill(Dilate(m, 1.5f), Rgb(0.9f, 0.75f, 0.85f));
    c.Fill(m, [](Vec p) { return Mix(Rgb(1.0f, 0.95f, 0.98f), Rgb(0.95f, 0.88f, 1.0f), p.x / 512); });
    c.Fill(Intersect(m, c.Cover(RoundRect({14, 8}, {498, 22}, 7))), WithAlpha(kWhite, 0.7f));
    Shape stripes;
    // Each stripe is 16 wide and leans 24 to the right over the bar's height, with gaps of 20.
    // Starting at -40 and running past the right edge carries the pattern across both ends, and
    // the clipping below trims it to the bar.
    for (float x = -40; x < 560; x += 36) stripes.Add(Polygon({{x, 48}, {x + 16, 48}, {x + 40, 0}, {x + 24, 0}}));
    c.Fill(Intersect(c.Cover(stripes), m), WithAlpha(Rgb(0.85f, 0.75f, 0.85f), 0.3f));
}

void Card(Canvas& c) {
    const Shape card = RoundRect({12, 10}, {244, 306}, 26);
    SoftShadow(c, card, 8, 12, 0.35f);
    const Mask m = c.Cover(card);
    c.Fill(Dilate(m, 3.0f), kPinkDeep);
    c.Fill(m, kWhite);
    // The rectangle is wider than the card, and the intersection gives the header the card's
    // rounded upper corners. Its height of 66 is also the gradient's divisor and the y of the
    // dividing line, so change all three together.
    const Mask header = Intersect(m, c.Cover(Polygon({{0, 0}, {256, 0}, {256, 66}, {0, 66}})));
    c.Fill(header, [](Vec p) { return Mix(kPink, kPinkDeep, p.y / 66); });
    c.Fill(c.Cover(Stroke({{12, 66}, {244, 66}}, 3)), WithAlpha(kPinkDeep, 0.9f));
    for (float x : {92.0f, 128.0f, 164.0f}) {
        // The darker star is 2 larger and sits 1 lower, so it shows as an outline that is heavier
        // underneath. The test for the middle star is exact because x comes straight from the list
        // and is never computed.
        c.Fill(Star({x, 36}, x == 128 ? 20.0f : 14.0f, x == 128 ? 8.5f : 6.0f, 5), Darker(Rgb(1.0f, 0.85f, 0.3f), 0.25f));
        c.Fill(Star({x, 35}, x == 128 ? 18.0f : 12.0f, x == 128 ? 7.5f : 5.0f, 5), Rgb(1.0f, 0.88f, 0.35f));
    }
    c.Fill(Dashes({{36, 276}, {220, 276}}, 8, 6, 2.5f), WithAlpha(kPinkDeep, 0.6f));
}

void Choice(Canvas& c) {
    const Shape frame = RoundRect({8, 8}, {248, 248}, 36);
    SoftShadow(c, frame, 5, 8, 0.3f);
    const Mask outer = c.Cover(frame);
    const Mask inner = c.Cover(RoundRect({20, 20}, {236, 236}, 26));
    // Fills the whole frame; the inner face then covers all but a border 12 wide.
    c.Fill(outer, [](Vec p) { return Mix(kPink, kPinkDeep, p.y / 256); });
    c.Fill(inner, [](Vec p) { return Mix(kWhite, Rgb(1.0f, 0.95f, 0.98f), p.y / 256); });
    // The same inner shadow as in BarBack, here making the picture's area look sunk into its
    // frame.
    c.Fill(Intersect(Blur(Subtract(inner, Shift(inner, 0, 6)), 5), inner), WithAlpha(kPinkDeep, 0.35f));
    c.Fill(Intersect(c.Cover(RoundRect({24, 10}, {232, 18}, 4)), outer), WithAlpha(kWhite, 0.6f));
}

void Diamond(Canvas& c) {
    // The stone's corners: two at the widest line, two on the flat top and the lower tip. The
    // facets also meet at (64, 44), the middle of the widest line, which is written out in each
    // polygon and has to move with these points.
    const Vec top0(12, 44), top1(116, 44), crown0(38, 16), crown1(90, 16), tip(64, 118);
    const Mask gem = c.Cover(Polygon({crown0, crown1, top1, tip, top0}));
    c.Fill(Dilate(gem, 3.0f), Rgb(0.2f, 0.35f, 0.6f));
    const Color light = Rgb(0.75f, 0.97f, 1.0f), mid = Rgb(0.35f, 0.8f, 1.0f), deep = Rgb(0.15f, 0.5f, 0.95f);
    c.Fill(Polygon({crown0, crown1, {64, 44}}), light);
    c.Fill(Polygon({crown0, {64, 44}, top0}), mid);
    c.Fill(Polygon({crown1, top1, {64, 44}}), mid);
    c.Fill(Polygon({top0, {64, 44}, tip}), Mix(mid, deep, 0.4f));
    c.Fill(Polygon({{64, 44}, top1, tip}), deep);
    // Lies on top of the left lower facet as a bright sliver, so it has to follow that fill.
    c.Fill(Polygon({top0, {40, 44}, tip}), Lighter(mid, 0.3f));
    c.Fill(Stroke({top0, top1}, 2), WithAlpha(kWhite, 0.7f));
    c.Fill(Star({42, 30}, 12, 2.5f, 4), kWhite);
    c.Fill(Star({100, 90}, 8, 2, 4), WithAlpha(kWhite, 0.9f));
}

void LoadingBack(Canvas& c) {
    const Mask all = c.Cover(Polygon({{0, 0}, {540, 0}, {540, 960}, {0, 960}}));
    c.Fill(all, [](Vec p) { return Mix(Rgb(1.0f, 0.88f, 0.94f), Rgb(0.88f, 0.84f, 1.0f), p.y / 960); });
    Random random(2024);
    Shape bubbles;
    // Collected first and filled once, so crossing bubbles keep one even tint instead of growing
    // whiter.
    for (int i = 0; i < 18; ++i) bubbles.Add(Circle({random.Range(0, 540), random.Range(0, 960)}, random.Range(30, 110)));
    c.Fill(c.Cover(bubbles), WithAlpha(kWhite, 0.16f));
    Shape big, small;
    for (int i = 0; i < 70; ++i) {
        const Vec p(random.Range(10, 530), random.Range(10, 950));
        // Every fourth point becomes a star: 18 stars and 52 dots out of 70. They are kept apart
        // because only the stars get a glow.
        if (i % 4 == 0) big.Add(Star(p, random.Range(10, 18), 2.5f, 4, random.Range(-0.3f, 0.3f)));
        else small.Add(Circle(p, random.Range(1.5f, 3.5f)));
    }
    // The blurred copy goes down first as a halo, with the sharp stars over it.
    c.Fill(Blur(c.Cover(big), 6), WithAlpha(kWhite, 0.5f));
    c.Fill(c.Cover(big), WithAlpha(kWhite, 0.9f));
    c.Fill(c.Cover(small), WithAlpha(kWhite, 0.8f));
}

// Takes its two colours as arguments, so the table wraps it in lambdas to fit the plain painter
// signature.
void ScoreBadge(Canvas& c, Color top, Color bottom) {
    SoftShadow(c, RoundRect({8, 10}, {248, 104}, 44), 3, 8, 0.3f);
    Glossy(c, {6, 4}, {250, 102}, 44, top, bottom, 8);
}

void Heart(Canvas& c) {
    Path heart;
    // Starts and ends at the lower tip. The right half is the left with x replaced by 128 - x,
    // such as 18 and 110, so edit the points in pairs.
    heart.MoveTo({64, 112})
        .CubicTo({20, 80}, {4, 52}, {18, 30})
        .CubicTo({32, 8}, {58, 14}, {64, 36})
        .CubicTo({70, 14}, {96, 8}, {110, 30})
        .CubicTo({124, 52}, {108, 80}, {64, 112});
    const Mask m = c.Cover(heart.Build());
    c.Fill(Dilate(m, 3.0f), Rgb(0.75f, 0.1f, 0.3f));
    c.Fill(m, [](Vec p) { return Mix(Rgb(1.0f, 0.45f, 0.6f), Rgb(0.95f, 0.15f, 0.4f), p.y / 112); });
    c.Fill(Ellipse({38, 36}, {10, 6}, -0.6f), WithAlpha(kWhite, 0.7f));
}

// Glossy red lips: a bow on top, a full lower lip, the line between them dark.
void Kiss(Canvas& c) {
    const Vec left(10, 62), right(118, 62);
    const Mask upper = c.Cover(Path()
                                   .MoveTo(left)
                                   .CubicTo({28, 34}, {48, 26}, {64, 42})
                                   .CubicTo({80, 26}, {100, 34}, right)
                                   .CubicTo({92, 70}, {36, 70}, left)
                                   .Build());
    const Mask lower = c.Cover(Path().MoveTo(left).CubicTo({36, 74}, {92, 74}, right).CubicTo({104, 108}, {24, 108}, left).Build());
    // Both outlines are painted before either lip. The lips share their corners but are about 3
    // pixels apart in the middle, at y 68 and 71, and the grown masks fill that gap with the dark
    // line. Painting the lower outline after the upper lip would darken that lip's edge.
    c.Fill(Dilate(upper, 3.0f), Rgb(0.6f, 0.04f, 0.18f));
    c.Fill(Dilate(lower, 3.0f), Rgb(0.6f, 0.04f, 0.18f));
    c.Fill(upper, [](Vec p) { return Mix(Rgb(1.0f, 0.3f, 0.45f), Rgb(0.88f, 0.08f, 0.28f), (p.y - 28) / 40); });
    c.Fill(lower, [](Vec p) { return Mix(Rgb(0.98f, 0.2f, 0.4f), Rgb(0.8f, 0.05f, 0.25f), (p.y - 66) / 36); });
    c.Fill(Ellipse({70, 84}, {16, 6}, -0.1f), WithAlpha(kWhite, 0.65f));
    c.Fill(Ellipse({42, 46}, {8, 4}, -0.5f), WithAlpha(kWhite, 0.5f));
}

void Share(Canvas& c) {
    const Color blue = Rgb(0.25f, 0.55f, 0.95f);
    const Vec a(96, 26), b(30, 64), d(96, 102);
    // One line through all three points, bending at the left one. It is painted before the
    // circles, which cover its ends and its bend.
    c.Fill(Stroke({a, b, d}, 10), Darker(blue, 0.2f));
    for (Vec p : {a, b, d}) {
        c.Fill(Circle(p, 20), Darker(blue, 0.3f));
        c.Fill(Circle(p, 17), blue);
        c.Fill(Circle(p + Vec(-5, -6), 5), WithAlpha(kWhite, 0.6f));
    }
}

void Trophy(Canvas& c) {
    const Color gold = Rgb(1.0f, 0.8f, 0.25f), deep = Rgb(0.85f, 0.55f, 0.1f);
    // Each handle is a ring, a circle of radius 18 less one of 11, centred at x 26 and 102. The
    // cup is painted later and hides their inner parts.
    for (float side : {-1.0f, 1.0f})
        c.Fill(Subtract(c.Cover(Circle({64 + side * 38, 42}, 18)), c.Cover(Circle({64 + side * 38, 42}, 11))), deep);
    const Mask cup = c.Cover(Path()
                                 .MoveTo({28, 18})
                                 .LineTo({100, 18})
                                 .CubicTo({100, 70}, {84, 84}, {64, 84})
                                 .CubicTo({44, 84}, {28, 70}, {28, 18})
                                 .Build());
    c.Fill(Dilate(cup, 2.0f), Darker(deep, 0.2f));
    // The gradient runs sideways from x 56, a little left of the cup's middle at 64, which places
    // the gleam off-centre. The right rim at 100 is 44 away and gets the full `deep`; the left rim
    // at 28 gets a mix of about 0.64.
    c.Fill(cup, [&](Vec p) { return Mix(gold, deep, std::abs(p.x - 56) / 44); });
    // The stem starts at 82, above the cup's lowest point at 84, and the foot starts at 98, above
    // the stem's end at 100. These overlaps keep gaps from opening between the parts.
    c.Fill(RoundRect({56, 82}, {72, 100}, 3), deep);
    c.Fill(RoundRect({38, 98}, {90, 116}, 5), Darker(deep, 0.15f));
    c.Fill(Star({64, 44}, 16, 7, 5), Lighter(gold, 0.5f));
}

// The fitting room: a round back button, the worn outfit's frame and tick, an empty hanger.
void BackButton(Canvas& c) {
    SoftShadow(c, Circle({64, 66}, 56), 3, 6, 0.3f);
    const Mask face = c.Cover(Circle({64, 62}, 56));
    c.Fill(Dilate(face, 2.0f), Darker(kPinkDeep, 0.2f));
    c.Fill(face, [](Vec p) { return Mix(Rgb(1.0f, 0.9f, 0.95f), kPinkDeep, p.y / 128); });
    // The middle point lies furthest left, so the stroke forms an arrowhead pointing left.
    c.Fill(Stroke({{74, 36}, {46, 62}, {74, 88}}, 14), kWhite);
}

void SelectFrame(Canvas& c) {
    const Mask outer = c.Cover(RoundRect({4, 4}, {252, 252}, 38));
    const Mask inner = c.Cover(RoundRect({18, 18}, {238, 238}, 28));
    // The inner rectangle is cut out before each fill, so the middle stays open to whatever lies
    // behind the frame, apart from the glow's soft inner edge. The glow goes first, under the
    // crisp ring.
    c.Fill(Blur(Subtract(outer, inner), 3), WithAlpha(Rgb(1.0f, 0.85f, 0.3f), 0.8f));
    c.Fill(Subtract(c.Cover(RoundRect({8, 8}, {248, 248}, 35)), inner),
           [](Vec p) { return Mix(Rgb(1.0f, 0.9f, 0.45f), Rgb(0.95f, 0.65f, 0.15f), p.y / 256); });
}

void Check(Canvas& c) {
    SoftShadow(c, Circle({48, 50}, 42), 2, 5, 0.35f);
    const Mask badge = c.Cover(Circle({48, 47}, 42));
    // The grown copy is white, so the green badge gets a light ring that separates it from the
    // picture beneath.
    c.Fill(Dilate(badge, 2.5f), kWhite);
    c.Fill(badge, [](Vec p) { return Mix(Rgb(0.45f, 0.9f, 0.55f), Rgb(0.15f, 0.65f, 0.35f), p.y / 96); });
    c.Fill(Stroke({{28, 48}, {42, 62}, {68, 32}}, 11), kWhite);
}

void Hanger(Canvas& c) {
    const Color metal = Rgb(0.75f, 0.6f, 0.75f);
    // The hook sweeps from the left over the top and round to 72 degrees below the right, ending
    // near (135, 79), close to where the neck starts at (128, 80).
    c.Fill(Stroke(Arc({128, 58}, {22, 22}, kPi, kPi * 2.4f, 24), 9), metal);
    c.Fill(Stroke({{128, 80}, {128, 96}, {24, 176}, {232, 176}, {128, 96}}, 10, true), metal);
    // Stars at x 70, 128 and 186, the middle one larger.
    for (int i = 0; i < 3; ++i)
        c.Fill(Star({70.0f + i * 58, 214}, i == 1 ? 16.0f : 11.0f, i == 1 ? 5.0f : 3.5f, 4), WithAlpha(kPinkDeep, 0.8f));
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A row's size and its painter's coordinates belong together: changing the width or
// height alone does not rescale the drawing, it only cuts it off or leaves empty space.
const std::vector<UiPicture>& UiPictures() {
    static const std::vector<UiPicture> pictures = {
        {"ui_button", 512, 160, Button},
        {"ui_panel", 512, 512, Panel},
        {"ui_bar_back", 512, 48, BarBack},
        {"ui_bar_fill", 512, 48, BarFill},
        {"ui_card", 256, 320, Card},
        {"ui_choice", 256, 256, Choice},
        {"ui_diamond", 128, 128, Diamond},
        {"ui_heart", 128, 128, Heart},
        {"ui_kiss", 128, 128, Kiss},
        {"ui_share", 128, 128, Share},
        {"ui_trophy", 128, 128, Trophy},
        {"ui_loading_back", 540, 960, LoadingBack},
        {"ui_score_player", 256, 110, [](Canvas& c) { ScoreBadge(c, Rgb(1.0f, 0.92f, 0.96f), kPink); }},
        {"ui_score_npc", 256, 110, [](Canvas& c) { ScoreBadge(c, Rgb(0.92f, 0.96f, 1.0f), Rgb(0.72f, 0.84f, 1.0f)); }},
        {"ui_back", 128, 128, BackButton},
        {"ui_select", 256, 256, SelectFrame},
        {"ui_check", 96, 96, Check},
        {"ui_hanger", 256, 256, Hanger},
    };
    return pictures;
}

} // namespace art
