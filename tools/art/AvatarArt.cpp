/*
 * Paints a fixed set of round portraits, each built from a few traits that PersonAt derives from
 * the picture's index alone, so a given index gives the same person on every run. AvatarPictures
 * hands out names, sizes and painting callbacks; the drawing happens when a callback is run. Paint
 * then layers back hair, face, front hair and accessory on a square canvas of its own, and copies
 * that through a disc onto the target. The layer order matters, since later shapes cover earlier
 * ones.
 */
#include "tools/art/AvatarArt.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace art {
namespace {

// The coordinates below are written as plain numbers for a 128 pixel square with y growing
// downwards, so changing this size alone would not scale the portraits.
constexpr int kSize = 128;
constexpr int kCount = 24;
const Vec kFace(64, 66);

enum class Hair { Short, Long, Bun, Curly, Bob, Spiky, Ponytail, Bald };
enum class Extra { None, Glasses, Cap, Bow, Earrings, Beard, Freckles, Headphones };

struct Person {
    Color background, skin, hair;
    Hair style;
    Extra extra;
};

const std::array<Color, 8> kBackgrounds{Rgb(1.0f, 0.78f, 0.86f), Rgb(0.74f, 0.86f, 1.0f), Rgb(0.78f, 0.95f, 0.82f),
                                        Rgb(1.0f, 0.9f, 0.65f),  Rgb(0.86f, 0.8f, 1.0f),  Rgb(1.0f, 0.8f, 0.7f),
                                        Rgb(0.7f, 0.93f, 0.95f), Rgb(0.95f, 0.95f, 0.8f)};
const std::array<Color, 5> kSkins{Rgb(1.0f, 0.86f, 0.76f), Rgb(0.94f, 0.76f, 0.62f), Rgb(0.8f, 0.6f, 0.45f), Rgb(0.6f, 0.42f, 0.3f),
                                  Rgb(0.42f, 0.28f, 0.2f)};
const std::array<Color, 8> kHairs{Rgb(0.2f, 0.13f, 0.08f), Rgb(0.95f, 0.8f, 0.45f), Rgb(0.6f, 0.25f, 0.1f), Rgb(0.08f, 0.07f, 0.1f),
                                  Rgb(0.95f, 0.45f, 0.7f), Rgb(0.5f, 0.3f, 0.2f),   Rgb(0.45f, 0.7f, 1.0f), Rgb(0.8f, 0.8f, 0.82f)};

// Each index walks the mixes with a large prime stride, so neighbours differ in every trait.
Person PersonAt(int i) {
    // The traits are digits of k in a mixed base, so each divisor is the product of the counts
    // before it: 8, 8*5 = 40, 40*8 = 320, 320*8 = 2560. For i = 1, k is 7932, giving background 4,
    // skin 1, hair colour 6, Short and Bow. The stride shares no factor with the 20480
    // combinations, so no two of the pictures get the same one. A longer table or enum needs its
    // modulus and the later divisors changed, which reshuffles the people.
    const unsigned k = static_cast<unsigned>(i) * 7919u + 13u;
    return {kBackgrounds[k % 8], kSkins[(k / 8) % 5], kHairs[(k / 40) % 8], static_cast<Hair>((k / 320) % 8),
            static_cast<Extra>((k / 2560) % 8)};
}

void BackHair(Canvas& c, const Person& p) {
    switch (p.style) {
    case Hair::Long: c.Fill(RoundRect({28, 40}, {100, 122}, 30), p.hair); break;
    case Hair::Bob: c.Fill(RoundRect({30, 36}, {98, 100}, 26), p.hair); break;
    case Hair::Curly: {
        Shape curls;
        for (int k = 0; k < 12; ++k) {
            // The angles run from -0.2 to 5.85 radians, almost a full turn. Neighbouring centres
            // lie about 18 pixels apart, less than a curl's width of 28, so the ring has no gaps.
            const Vec at = kFace + Vec(std::cos(k * 0.55f - 0.2f) * 34, -std::sin(k * 0.55f - 0.2f) * 34 + 4);
            curls.Add(Circle(at, 14));
        }
        c.Fill(curls, p.hair);
        break;
    }
    case Hair::Ponytail: c.Fill(Ellipse({100, 84}, {12, 26}, -0.4f), p.hair); break;
    case Hair::Bun: c.Fill(Circle({64, 22}, 16), p.hair); break;
    // Short, Spiky and Bald have nothing behind the head.
    default: break;
    }
}

void FrontHair(Canvas& c, const Person& p) {
    const Mask cap = c.Cover(Ellipse(kFace + Vec(0, -12), {34, 28}));
    // Keeps the hair above y = 56. The face starts at y = 35 and the eyes at about 63, so the hair
    // covers the forehead and leaves the eyes free.
    const Mask brow = c.Cover(Polygon({{0, 0}, {128, 0}, {128, 56}, {0, 56}}));
    switch (p.style) {
    case Hair::Bald: break;
    case Hair::Spiky: {
        Shape spikes;
        // Each spike is 14 wide and they stand 11 apart, so they overlap by 3. Their feet at y =
        // 50 sink into the cap, which reaches down to 56.
        for (int k = 0; k < 6; ++k) spikes.Add(Polygon({{34.0f + k * 11, 50}, {40.0f + k * 11, 22}, {48.0f + k * 11, 50}}));
        c.Fill(Union(c.Cover(spikes), Intersect(cap, brow)), p.hair);
        break;
    }
    default: c.Fill(Intersect(cap, brow), p.hair); break;
    }
    // The shine belongs on smooth hair; on a bald head it would be a streak across the skin.
    if (p.style != Hair::Bald && p.style != Hair::Spiky)
        c.Fill(Stroke(QuadCurve({46, 40}, {56, 30}, {70, 34}), 3), WithAlpha(Lighter(p.hair, 0.4f), 0.7f));
}

void Face(Canvas& c, const Person& p) {
    c.Fill(Ellipse({64, 118}, {34, 22}), Darker(p.background, 0.35f)); // shoulders
    c.Fill(RoundRect({56, 86}, {72, 104}, 6), Darker(p.skin, 0.1f));   // neck
    // A slightly larger, darker face goes down first, and the face itself then leaves just a 1.5
    // pixel rim of it as the outline.
    c.Fill(Dilate(c.Cover(Ellipse(kFace, {28, 31})), 1.5f), Darker(p.skin, 0.25f));
    c.Fill(Ellipse(kFace, {28, 31}), p.skin);
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Ellipse(kFace + Vec(side * 11, 2), {3.5f, 4.5f}), Rgb(0.12f, 0.08f, 0.1f));
        // The 1.2 shift is not multiplied by side, so both glints sit to the right in their eyes,
        // as if lit from one direction.
        c.Fill(Circle(kFace + Vec(side * 11 + 1.2f, 0.5f), 1.3f), kWhite);
        c.Fill(Ellipse(kFace + Vec(side * 17, 13), {5, 3}), WithAlpha(Rgb(1.0f, 0.5f, 0.55f), 0.45f));
    }
    c.Fill(Stroke(QuadCurve(kFace + Vec(-8, 15), kFace + Vec(0, 22), kFace + Vec(8, 15)), 2.6f), Rgb(0.55f, 0.18f, 0.22f));
}

void Accessory(Canvas& c, const Person& p) {
    const Color dark = Rgb(0.15f, 0.12f, 0.18f);
    switch (p.extra) {
    case Extra::Glasses:
        for (float side : {-1.0f, 1.0f})
            c.Fill(Subtract(c.Cover(Circle(kFace + Vec(side * 11, 2), 9)), c.Cover(Circle(kFace + Vec(side * 11, 2), 7))), dark);
        // The bridge runs from x = 61 to 67 and the rings' inner edges are at 62 and 66, so it
        // overlaps both.
        c.Fill(Stroke({kFace + Vec(-3, 1), kFace + Vec(3, 1)}, 2), dark);
        break;
    case Extra::Cap:
        c.Fill(Ellipse(kFace + Vec(0, -18), {31, 18}), Darker(p.background, 0.5f));
        c.Fill(RoundRect(kFace + Vec(-4, -16), kFace + Vec(40, -9), 4), Darker(p.background, 0.6f));
        break;
    case Extra::Bow:
        c.Fill(Polygon({{82, 30}, {98, 20}, {98, 42}}), Rgb(1.0f, 0.3f, 0.55f));
        c.Fill(Polygon({{82, 30}, {66, 20}, {66, 42}}), Rgb(1.0f, 0.3f, 0.55f));
        c.Fill(Circle({82, 31}, 5), Rgb(0.85f, 0.15f, 0.4f));
        break;
    case Extra::Earrings:
        for (float side : {-1.0f, 1.0f}) c.Fill(Circle(kFace + Vec(side * 29, 14), 3.5f), Rgb(1.0f, 0.8f, 0.3f));
        break;
    case Extra::Beard:
        c.Fill(Intersect(c.Cover(Ellipse(kFace + Vec(0, 12), {27, 21})), c.Cover(Polygon({{0, 76}, {128, 76}, {128, 128}, {0, 128}}))),
               WithAlpha(p.hair, 0.9f));
        // The beard starts at y = 76 and would hide the mouth at 81, so the mouth is drawn again.
        // The curve has to match the one in Face.
        c.Fill(Stroke(QuadCurve(kFace + Vec(-8, 15), kFace + Vec(0, 22), kFace + Vec(8, 15)), 2.6f), Rgb(0.55f, 0.18f, 0.22f));
        break;
    case Extra::Freckles:
        for (int k = 0; k < 6; ++k)
            c.Fill(Circle(kFace + Vec(-20.0f + k * 8 + (k > 2 ? 4 : 0), 9.0f + (k % 2) * 2), 1.2f), Darker(p.skin, 0.35f));
        break;
    case Extra::Headphones:
        c.Fill(Stroke(Arc(kFace + Vec(0, -2), {33, 36}, 3.3f, 6.12f), 5), dark);
        for (float side : {-1.0f, 1.0f})
            c.Fill(RoundRect(kFace + Vec(side * 33 - 7, -4), kFace + Vec(side * 33 + 7, 16), 5), Rgb(1.0f, 0.4f, 0.5f));
        break;
    case Extra::None: break;
    }
}

void Paint(Canvas& c, const Person& p) {
    const Mask disc = c.Cover(Circle({64, 64}, 62));
    Canvas portrait(kSize, kSize);
    portrait.Fill(Polygon({{0, 0}, {128, 0}, {128, 128}, {0, 128}}), p.background);
    BackHair(portrait, p);
    Face(portrait, p);
    FrontHair(portrait, p);
    Accessory(portrait, p);
    // Radius 62 plus 2 is 64, half the canvas, so the white ring just reaches the edges.
    c.Fill(Dilate(disc, 2.0f), kWhite);
    // The portrait shows through the round frame only.
    c.Fill(disc, [&](Vec at) {
        // Fill passes pixel centres such as 10.5, and the cast gives back pixel 10; this relies on
        // both canvases having the same size. Fill expects a colour not yet multiplied by alpha,
        // hence the division.
        const glm::vec4 q = portrait.Premultiplied(static_cast<int>(at.x), static_cast<int>(at.y));
        return q.a > 0.0f ? Color(glm::vec3(q) / q.a, 1.0f) : p.background;
    });
}

} // namespace

const std::vector<UiPicture>& AvatarPictures() {
    static const std::vector<UiPicture> pictures = [] {
        std::vector<UiPicture> list;
        for (int i = 0; i < kCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "avatar_%02d", i + 1);
            // The index is captured by value because the callback outlives the loop. Names count
            // from 1 while people count from 0.
            list.push_back({name, kSize, kSize, [i](Canvas& c) { Paint(c, PersonAt(i)); }});
        }
        return list;
    }();
    return pictures;
}

} // namespace art
