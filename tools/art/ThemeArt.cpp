/*
 * Paints round emblems for the level themes. PaintTheme finds the scene function for a name and
 * runs it on the caller's canvas. Each scene begins with Disc, whose returned mask is used to cut
 * layers that would spill past the circle, and ends with Rim, which covers the edge. Fills go on
 * in code order, so moving a line changes what hides what. Some scenes also paint a wardrobe item
 * on a canvas of its own and draw it scaled down into the emblem.
 */
#include "tools/art/ThemeArt.h"

#include <cmath>
#include <map>
#include <numbers>

#include "tools/art/ClothArt.h"
#include "tools/art/Fabric.h"
#include "tools/art/Random.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The middle of a 256x256 canvas. With a radius of 116 the disc runs from 12 to 244 on both axes,
// which leaves 12 pixels for the outline and the rim's outer half.
const Vec kCentre(128, 128);
constexpr float kRadius = 116;

// A wardrobe item drawn on its own canvas, to be set into an emblem.
Canvas Item(bool (*paint)(Canvas&, const Look&), const std::string& style, Color color, Color accent,
            Pattern pattern = Pattern::Plain) {
    // The same size as the emblem, so the item painter works in its usual coordinates and the
    // scene only picks a place and a scale. The look's name is made from the style: "guitar"
    // becomes "theme_guitar".
    Canvas item(256, 256);
    Look look;
    look.name = "theme_" + style;
    look.style = style;
    look.color = color;
    look.accent = accent;
    look.pattern = pattern;
    paint(item, look);
    return item;
}

// The emblem's disc: a vertical gradient from `top` to `bottom`; returns the disc's area.
Mask Disc(Canvas& c, Color top, Color bottom) {
    const Mask disc = c.Cover(Circle(kCentre, kRadius));
    // The outline is a copy grown by 3 pixels and painted first; the gradient then covers all but
    // its border.
    c.Fill(Dilate(disc, 3.0f), Darker(bottom, 0.45f));
    // 12 is the disc's top and 232 its height, so y 12 gives `top`, y 128 an even mix and y 244
    // `bottom`. The clamp holds edge pixels just outside that span to the end colours. Changing
    // kRadius means changing both numbers.
    c.Fill(disc, [&](Vec p) { return Mix(top, bottom, glm::clamp((p.y - 12) / 232, 0.0f, 1.0f)); });
    return disc;
}

// A white rim with a soft gloss, painted last over the scene.
void Rim(Canvas& c, const Mask& disc) {
    // The ring's centre line lies 3 pixels inside the disc's edge, so the stroke straddles that
    // edge and hides the cut borders of the scene's layers. That is why it has to come last.
    c.Fill(c.Cover(Stroke(Arc(kCentre, Vec(kRadius - 3), 0, 2 * kPi, 96), 8, true)), WithAlpha(kWhite, 0.95f));
    // Clipped to the disc before the blur, so the highlight fades out softly instead of ending in
    // a hard line.
    const Mask gloss = Intersect(disc, c.Cover(Ellipse({104, 64}, {70, 34}, -0.4f)));
    c.Fill(Blur(gloss, 10), WithAlpha(kWhite, 0.18f));
}

// Scatters four-pointed stars by angle and distance, from 20 to 102 pixels off the centre.
// Distance is drawn evenly, not by area, so stars crowd towards the middle. They are gathered into
// one shape and filled once, so a translucent colour does not build up where two overlap. The seed
// picks the layout, and raising `count` keeps the earlier stars where they were.
void Sparkles(Canvas& c, const Mask& clip, uint32_t seed, int count, Color color) {
    Random random(seed);
    Shape stars;
    for (int i = 0; i < count; ++i) {
        const float a = random.Range(0, 2 * kPi), r = random.Range(20, kRadius - 14);
        stars.Add(Star(kCentre + Vec(std::cos(a), std::sin(a)) * r, random.Range(4, 10), 1.6f, 4));
    }
    c.Fill(Intersect(c.Cover(stars), clip), color);
}

// Five ellipses 72 degrees apart, each lying along its own direction. A petal's centre is 0.6 of
// `size` out and its half-length is 0.55, so it reaches from 0.05 to 1.15 of `size`: for 20, from
// 1 to 23 pixels. Leave that much room around `at`.
Shape Flower(Vec at, float size) {
    Shape petals;
    for (int i = 0; i < 5; ++i) {
        const float a = i * 2 * kPi / 5;
        petals.Add(Ellipse(at + Vec(std::cos(a), std::sin(a)) * size * 0.6f, {size * 0.55f, size * 0.38f}, a));
    }
    return petals;
}

void Beach(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.45f, 0.8f, 1.0f), Rgb(1.0f, 0.85f, 0.65f));
    Shape rays;
    // Twelve triangles 30 degrees apart, with their base 34 and their tip 52 from the sun's
    // centre. The sun's radius is 28, so a ring of sky stays between it and the rays.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        rays.Add(Polygon({Vec(176, 74) + Vec(std::cos(a - 0.1f), std::sin(a - 0.1f)) * 34.0f,
                          Vec(176, 74) + Vec(std::cos(a), std::sin(a)) * 52.0f,
                          Vec(176, 74) + Vec(std::cos(a + 0.1f), std::sin(a + 0.1f)) * 34.0f}));
    }
    c.Fill(Intersect(c.Cover(rays), disc), Rgb(1.0f, 0.85f, 0.3f));
    c.Fill(Circle({176, 74}, 28), Rgb(1.0f, 0.78f, 0.2f));
    // The sand's top is at y 190, and the lowest wave, which reaches y 206, is painted over it to
    // form the shoreline.
    c.Fill(Intersect(c.Cover(Ellipse({128, 250}, {170, 60})), disc), Rgb(0.98f, 0.86f, 0.6f));
    // Three strips start at y 150, 170 and 190, each with a crest swinging 6 pixels either way.
    // Adding `band` to the sine's argument shifts the crests so the strips do not move in step,
    // and band / 2 gives mixes of 0, 0.5 and 1 from deep to pale blue.
    for (int band = 0; band < 3; ++band) {
        Points wave;
        const float y0 = 150 + band * 20;
        for (float x = 0; x <= 256; x += 4) wave.push_back({x, y0 + 6 * std::sin(x / 14 + band)});
        // The crest was laid from left to right, so the outline has to return by the right corner
        // first and then the left; swapped, the polygon would cross itself.
        wave.push_back({256, y0 + 16});
        wave.push_back({0, y0 + 16});
        c.Fill(Intersect(c.Cover(Polygon(wave)), disc), Mix(Rgb(0.1f, 0.55f, 0.9f), Rgb(0.35f, 0.8f, 0.95f), band / 2.0f));
    }
    // A palm leaning over the water.
    const Points trunk = QuadCurve({84, 210}, {70, 140}, {92, 86});
    PaintPiece(c, Stroke(trunk, 12), Plain(Rgb(0.6f, 0.4f, 0.22f)));
    for (size_t i = 2; i < trunk.size(); i += 3)
        c.Fill(Stroke({trunk[i] + Vec(-6, 0), trunk[i] + Vec(6, -2)}, 2), Rgb(0.45f, 0.28f, 0.15f));
    // Leaf directions in radians. As y grows downwards, negative angles point up: -2.7 goes left
    // and slightly up, 0.2 right and slightly down. The upper edge bends 16 pixels above the
    // straight line to the tip and the lower edge 6 below it, which gives the leaf its arch and
    // width.
    for (float a : {-2.7f, -2.0f, -1.2f, -0.5f, 0.2f}) {
        const Vec tip = Vec(92, 86) + Vec(std::cos(a), std::sin(a)) * 56.0f;
        PaintPiece(c,
                   Path()
                       .MoveTo({92, 86})
                       .QuadTo((Vec(92, 86) + tip) * 0.5f + Vec(0, -16), tip)
                       .QuadTo((Vec(92, 86) + tip) * 0.5f + Vec(0, 6), {92, 90})
                       .Build(),
                   Plain(Rgb(0.2f, 0.7f, 0.3f), 1.5f));
    }
    c.Fill(Circle({96, 96}, 6), Rgb(0.45f, 0.3f, 0.15f));
    Rim(c, disc);
}

void Winter(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.2f, 0.3f, 0.65f), Rgb(0.6f, 0.8f, 1.0f));
    Sparkles(c, disc, 3, 40, WithAlpha(kWhite, 0.7f));
    Shape flake;
    for (int i = 0; i < 6; ++i) {
        // Subtracting a quarter turn makes the first of the six arms point straight up.
        const float a = i * kPi / 3 - kPi / 2;
        const Vec dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        flake.Add(Stroke({kCentre, kCentre + dir * 86.0f}, 10));
        // Two pairs of twigs per arm, the outer pair shorter. A twig from 38 ends 53.4 along the
        // arm and 22 to the side; one from 62 ends 73.2 along and 16 aside, still short of the
        // arm's tip at 86.
        for (float t : {38.0f, 62.0f}) {
            const float len = t < 50 ? 22.0f : 16.0f;
            flake.Add(Stroke({kCentre + dir * t, kCentre + dir * (t + len * 0.7f) + side * len}, 7));
            flake.Add(Stroke({kCentre + dir * t, kCentre + dir * (t + len * 0.7f) - side * len}, 7));
        }
    }
    flake.Add(Star(kCentre, 26, 14, 6, kPi / 6));
    PaintPiece(c, flake, Plain(Rgb(0.95f, 0.98f, 1.0f), 2.5f));
    Rim(c, disc);
}

void Rock(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.15f, 0.05f, 0.25f), Rgb(0.55f, 0.1f, 0.35f));
    Sparkles(c, disc, 5, 18, WithAlpha(Rgb(1.0f, 0.5f, 0.8f), 0.8f));
    c.Draw(Item(PaintHandheld, "guitar", Rgb(0.9f, 0.12f, 0.15f), Rgb(0.08f, 0.08f, 0.1f)), {144, 136}, 0.8f);
    // Needs no clipping because its corners all lie inside the disc: the farthest, (64, 222), is
    // about 114 from the centre against a radius of 116. It comes after the guitar so that it lies
    // on top.
    const Shape bolt = Polygon({{92, 26}, {58, 128}, {88, 124}, {64, 222}, {128, 100}, {96, 104}, {122, 26}});
    PaintPiece(c, bolt, Plain(Rgb(1.0f, 0.85f, 0.15f), 3.0f));
    Rim(c, disc);
}

void Garden(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.75f, 0.92f, 0.7f), Rgb(0.35f, 0.7f, 0.4f));
    Random random(9);
    // Nine flowers 40 degrees apart on a circle of radius 88. Nine is a multiple of the three
    // petal colours, so neighbours differ even where the last flower meets the first. Within a
    // flower the leaf goes first, then the petals, then the yellow middle over their inner ends.
    for (int i = 0; i < 9; ++i) {
        const float a = i * 2 * kPi / 9 + 0.3f;
        const Vec at = kCentre + Vec(std::cos(a), std::sin(a)) * 88.0f;
        const Color petal = i % 3 == 0 ? Rgb(1.0f, 0.55f, 0.7f) : i % 3 == 1 ? Rgb(1.0f, 0.95f, 0.95f) : Rgb(0.95f, 0.7f, 1.0f);
        c.Fill(Intersect(c.Cover(Ellipse(at + Vec(10, 10), {12, 6}, a)), disc), Rgb(0.2f, 0.55f, 0.25f));
        PaintPiece(c, Intersect(c.Cover(Flower(at, random.Range(16, 22))), disc), Trim(petal));
        c.Fill(Circle(at, 5), Rgb(1.0f, 0.85f, 0.3f));
    }
    c.Draw(Item(PaintHandheld, "teacup", Rgb(1.0f, 0.97f, 0.95f), Rgb(0.95f, 0.45f, 0.6f), Pattern::Floral), {128, 124}, 0.62f);
    Rim(c, disc);
}

void Office(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.55f, 0.8f, 1.0f), Rgb(0.85f, 0.92f, 1.0f));
    c.Fill(Circle({70, 70}, 18), WithAlpha(kWhite, 0.8f));
    c.Fill(Circle({92, 66}, 22), WithAlpha(kWhite, 0.8f));
    struct Tower {
        float x0, x1, top;
        Color color;
    };
    // Neighbouring towers overlap in x, for example 20-62 and 56-96, so a later row stands in
    // front of an earlier one. A smaller `top` means a taller tower.
    const Tower towers[] = {{20, 62, 120, Rgb(0.45f, 0.55f, 0.72f)},  {56, 96, 70, Rgb(0.3f, 0.4f, 0.6f)},
                            {92, 122, 100, Rgb(0.55f, 0.62f, 0.78f)}, {118, 156, 44, Rgb(0.25f, 0.32f, 0.52f)},
                            {152, 186, 92, Rgb(0.4f, 0.5f, 0.7f)},    {182, 236, 130, Rgb(0.3f, 0.38f, 0.58f)}};
    for (const Tower& t : towers) {
        const Mask m = Intersect(c.Cover(Polygon({{t.x0, t.top}, {t.x1, t.top}, {t.x1, 256}, {t.x0, 256}})), disc);
        c.Fill(Dilate(m, 1.5f), Darker(t.color, 0.4f));
        c.Fill(m, t.color);
        Shape windows;
        // Windows are 5x7 on a 10x14 grid. The test on x keeps a strip of wall at the right: the
        // tower from 20 to 62 gets columns at 26, 36 and 46, and 56 is refused because 56 + 6 is
        // not below 62.
        for (float y = t.top + 10; y < 250; y += 14)
            for (float x = t.x0 + 6; x + 6 < t.x1; x += 10) windows.Add(Polygon({{x, y}, {x + 5, y}, {x + 5, y + 7}, {x, y + 7}}));
        c.Fill(Intersect(c.Cover(windows), m), Rgb(1.0f, 0.93f, 0.6f));
    }
    // The mast stands on the tallest tower: 137 is the middle of 118-156 and 44 its top, and the
    // colour is the same. Move them together.
    c.Fill(Stroke({{137, 44}, {137, 22}}, 3), Rgb(0.25f, 0.32f, 0.52f));
    c.Fill(Circle({137, 22}, 4), Rgb(1.0f, 0.3f, 0.3f));
    Rim(c, disc);
}

void Prom(Canvas& c) {
    const Mask disc = Disc(c, Rgb(1.0f, 0.7f, 0.88f), Rgb(0.7f, 0.45f, 0.95f));
    Sparkles(c, disc, 11, 30, WithAlpha(kWhite, 0.9f));
    // The right half repeats the left with x replaced by 256 - x, such as 70 and 186, in reverse
    // order. Change a point on one side and its partner must follow.
    const Shape heart = Path()
                            .MoveTo({128, 214})
                            .CubicTo({40, 150}, {30, 90}, {70, 66})
                            .CubicTo({100, 50}, {124, 70}, {128, 92})
                            .CubicTo({132, 70}, {156, 50}, {186, 66})
                            .CubicTo({226, 90}, {216, 150}, {128, 214})
                            .Build();
    Fabric f = Plain(Rgb(1.0f, 0.25f, 0.55f), 3.0f);
    f.pattern = Pattern::Sparkle;
    f.accent = Rgb(1.0f, 0.85f, 0.95f);
    f.seed = 12;
    const Mask m = c.Cover(heart);
    PaintPiece(c, m, f);
    PaintGloss(c, m, 0.5f);
    Rim(c, disc);
}

void Ranch(Canvas& c) {
    const Mask disc = Disc(c, Rgb(1.0f, 0.75f, 0.4f), Rgb(0.95f, 0.55f, 0.3f));
    c.Fill(Circle({128, 120}, 40), Rgb(1.0f, 0.9f, 0.55f));
    c.Fill(Intersect(c.Cover(Ellipse({128, 240}, {160, 70})), disc), Rgb(0.85f, 0.55f, 0.3f));
    const Fabric cactus = Plain(Rgb(0.3f, 0.65f, 0.35f), 2.5f);
    // Both arms start inside the trunk, at x 180 and 200 between 178 and 204, so the cactus joins
    // into one piece. Its lower right corner lies beyond the disc's radius, hence the clipping
    // below.
    Shape plant = RoundRect({178, 70}, {204, 220}, 13);
    plant.Add(Stroke({{180, 150}, {160, 150}, {160, 110}}, 18));
    plant.Add(Stroke({{200, 130}, {220, 130}, {220, 96}}, 16));
    PaintPiece(c, Intersect(c.Cover(plant), disc), cactus);
    for (float y = 84; y < 216; y += 16) c.Fill(Stroke({{191, y}, {191, y + 6}}, 1.5f), Rgb(0.2f, 0.45f, 0.25f));
    c.Draw(Item(PaintHat, "cowboy", Rgb(0.75f, 0.5f, 0.28f), Rgb(0.35f, 0.2f, 0.1f)), {104, 168}, 0.72f);
    Rim(c, disc);
}

void Disco(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.2f, 0.05f, 0.35f), Rgb(0.1f, 0.05f, 0.2f));
    const Color beams[] = {Rgb(1.0f, 0.3f, 0.7f), Rgb(0.3f, 0.9f, 1.0f), Rgb(1.0f, 0.9f, 0.3f), Rgb(0.6f, 0.4f, 1.0f)};
    // Eight beams from 27 to 153 degrees in steps of 18, fanning downwards because y grows that
    // way. They are 200 long, past the disc's edge, and get cut there. The ball is drawn
    // afterwards and hides the point they spring from.
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 0.15f + i * kPi * 0.1f;
        const Vec from(128, 120);
        const Shape beam = Polygon({from, from + Vec(std::cos(a - 0.06f), std::sin(a - 0.06f)) * 200.0f,
                                    from + Vec(std::cos(a + 0.06f), std::sin(a + 0.06f)) * 200.0f});
        c.Fill(Intersect(c.Cover(beam), disc), WithAlpha(beams[i % 4], 0.35f));
    }
    c.Draw(Item(PaintHandheld, "discoball", Rgb(0.85f, 0.87f, 0.92f), Rgb(0.9f, 0.3f, 0.9f), Pattern::Sparkle), {128, 116}, 0.86f);
    Rim(c, disc);
}

void Royal(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.45f, 0.2f, 0.7f), Rgb(0.25f, 0.1f, 0.45f));
    Sparkles(c, disc, 21, 26, WithAlpha(Rgb(1.0f, 0.9f, 0.5f), 0.9f));
    c.Draw(Item(PaintHat, "crown", Rgb(1.0f, 0.82f, 0.25f), Rgb(0.85f, 0.05f, 0.2f), Pattern::Sparkle), {128, 132}, 0.85f);
    Rim(c, disc);
}

void Sporty(Canvas& c) {
    const Mask disc = Disc(c, Rgb(0.55f, 0.85f, 1.0f), Rgb(0.3f, 0.75f, 0.35f));
    c.Fill(Intersect(c.Cover(Polygon({{0, 170}, {256, 170}, {256, 256}, {0, 256}})), disc), Rgb(0.3f, 0.7f, 0.3f));
    c.Fill(Intersect(c.Cover(Stroke({{0, 176}, {256, 176}}, 4)), disc), WithAlpha(kWhite, 0.8f));
    // A basketball flying over the field.
    const Vec ball(90, 96);
    // Kept because it also trims the seams. The curved ones belong to ellipses centred 52 to
    // either side, outside the ball's radius of 46, so they come within 20 of its middle while
    // their ends stick out and must be cut.
    const Mask m = c.Cover(Circle(ball, 46));
    PaintPiece(c, m, Plain(Rgb(1.0f, 0.55f, 0.15f), 2.5f));
    Shape seams;
    seams.Add(Stroke({ball + Vec(-46, 0), ball + Vec(46, 0)}, 3));
    seams.Add(Stroke({ball + Vec(0, -46), ball + Vec(0, 46)}, 3));
    seams.Add(Stroke(Arc(ball + Vec(-52, 0), {32, 40}, -1.0f, 1.0f, 16), 3));
    seams.Add(Stroke(Arc(ball + Vec(52, 0), {32, 40}, kPi - 1.0f, kPi + 1.0f, 16), 3));
    c.Fill(Intersect(c.Cover(seams), m), Rgb(0.35f, 0.15f, 0.05f));
    for (float d : {0.0f, 14.0f, 28.0f})
        c.Fill(Stroke({{150 + d * 0.3f, 70 + d}, {186 + d * 0.3f, 60 + d}}, 4), WithAlpha(kWhite, 0.8f));
    Canvas shoes(256, 256);
    Look look;
    look.name = "theme_sneakers";
    look.style = "sneakers";
    look.color = Rgb(0.97f, 0.97f, 0.97f);
    look.accent = Rgb(0.15f, 0.45f, 0.95f);
    PaintShoes(shoes, look);
    c.Draw(shoes, {150, 170}, 0.62f);
    Rim(c, disc);
}

} // namespace

// The match is exact and includes the "theme_" prefix. An unknown name returns false before the
// canvas is touched. A new theme needs a scene function and a row in this table, which is built on
// the first call and then reused.
bool PaintTheme(Canvas& canvas, const std::string& name) {
    static const std::map<std::string, void (*)(Canvas&)> themes = {
        {"theme_beach", Beach}, {"theme_winter", Winter}, {"theme_rock", Rock},   {"theme_garden", Garden}, {"theme_office", Office},
        {"theme_prom", Prom},   {"theme_ranch", Ranch},   {"theme_disco", Disco}, {"theme_royal", Royal},   {"theme_sporty", Sporty}};
    const auto theme = themes.find(name);
    if (theme == themes.end()) return false;
    theme->second(canvas);
    return true;
}

} // namespace art
