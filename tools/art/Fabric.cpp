/*
 * Paints cloth on a canvas from a Fabric description. PaintPiece lays the outline, flat colour,
 * print and shading in that order, each over the last, and PaintPrint picks the pattern. Prints
 * are built across the whole canvas and then cut to the clip mask, so two pieces with the same
 * fabric share one continuous print. Scattered prints draw their places from a generator restarted
 * from the fabric's seed, which keeps them repeatable.
 */
#include "tools/art/Fabric.h"

#include <cmath>
#include <numbers>

#include "tools/art/Random.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A jittered grid of spots over the whole picture, the same for a seed.
template <typename F>
void Scatter(int width, int height, float spacing, uint32_t seed, F place) {
    // The callback shares this generator with the jitter, so an extra draw inside place moves
    // every later spot.
    Random random(seed);
    int row = 0;
    // Odd rows shift by half a step and rows lie 0.87 of a step apart, close to a triangular grid;
    // the margin of one spacing keeps the edges filled.
    for (float y = -spacing; y < height + spacing; y += spacing * 0.87f, ++row)
        for (float x = (row % 2) * spacing * 0.5f - spacing; x < width + spacing; x += spacing) {
            const Vec p(x + random.Range(-0.22f, 0.22f) * spacing, y + random.Range(-0.22f, 0.22f) * spacing);
            place(p, random);
        }
}

Shape Bands(int width, int height, float period, float thickness, float angle) {
    Shape shape;
    const Vec center(width / 2.0f, height / 2.0f);
    // Longer than the diagonal, so the strips still cover the canvas once turned: at 256x256 they
    // reach 512 from the centre, where a corner is only about 181 away.
    const float reach = static_cast<float>(width + height);
    for (float offset = -reach; offset < reach; offset += period)
        shape.Add(Polygon({{center.x - reach, center.y + offset},
                           {center.x + reach, center.y + offset},
                           {center.x + reach, center.y + offset + thickness},
                           {center.x - reach, center.y + offset + thickness}}));
    return Rotated(std::move(shape), angle, center);
}

void PaintFloral(Canvas& canvas, const Mask& clip, const Fabric& f) {
    Shape petals, centres, leaves;
    const float size = 9.0f * f.scale;
    Scatter(canvas.Width(), canvas.Height(), 34.0f * f.scale, f.seed, [&](Vec p, Random& random) {
        const float turn = random.Range(0.0f, kPi);
        for (int i = 0; i < 5; ++i) {
            const float a = turn + i * 2 * kPi / 5;
            petals.Add(Ellipse(p + Vec(std::cos(a), std::sin(a)) * size * 0.55f, Vec(size * 0.5f, size * 0.34f), a));
        }
        centres.Add(Circle(p, size * 0.28f));
        // 108 degrees on from the first petal falls midway between the petals at 72 and 144, so
        // the leaf shows in a gap.
        const float la = turn + kPi * 0.6f;
        leaves.Add(Ellipse(p + Vec(std::cos(la), std::sin(la)) * size * 1.15f, Vec(size * 0.42f, size * 0.2f), la));
    });
    const Color leaf = Luma(f.color) > 0.5f ? Rgb(0.35f, 0.65f, 0.35f) : Rgb(0.55f, 0.85f, 0.5f);
    canvas.Fill(Intersect(canvas.Cover(leaves), clip), WithAlpha(leaf, 0.85f));
    canvas.Fill(Intersect(canvas.Cover(petals), clip), f.accent);
    canvas.Fill(Intersect(canvas.Cover(centres), clip), Rgb(1.0f, 0.9f, 0.35f));
}

void PaintSparkle(Canvas& canvas, const Mask& clip, const Fabric& f) {
    Shape stars, glints, dots;
    Scatter(canvas.Width(), canvas.Height(), 26.0f * f.scale, f.seed, [&](Vec p, Random& random) {
        const float r = random.Range(4.0f, 8.5f) * f.scale;
        (random.Unit() < 0.5f ? stars : glints).Add(Star(p, r, r * 0.28f, 4, random.Range(-0.2f, 0.2f)));
        dots.Add(Circle(p + Vec(random.Range(8, 13), random.Range(-12, 12)) * f.scale, 1.6f * f.scale));
    });
    canvas.Fill(Intersect(canvas.Cover(dots), clip), WithAlpha(Lighter(f.accent, 0.5f), 0.9f));
    canvas.Fill(Intersect(canvas.Cover(stars), clip), f.accent);
    canvas.Fill(Intersect(canvas.Cover(glints), clip), WithAlpha(kWhite, 0.95f));
}

void PaintCheck(Canvas& canvas, const Mask& clip, const Fabric& f) {
    const int w = canvas.Width(), h = canvas.Height();
    const float period = 30.0f * f.scale;
    // Filled separately, so the bands build up where they cross: 0.45 cover once, 1 - 0.55 * 0.55,
    // about 0.70, at a crossing.
    const Mask across = canvas.Cover(Bands(w, h, period, period * 0.38f, f.angle));
    const Mask down = canvas.Cover(Bands(w, h, period, period * 0.38f, f.angle + kPi / 2));
    canvas.Fill(Intersect(across, clip), WithAlpha(f.accent, 0.45f));
    canvas.Fill(Intersect(down, clip), WithAlpha(f.accent, 0.45f));
    // At angle 0 a band takes the first 0.38 of each period, so 0.69 starts the thin line at the
    // middle of the gap: 20.7 in a period of 30.
    const Mask thinA = canvas.Cover(Translated(Bands(w, h, period, 1.6f * f.scale, f.angle), Vec(0, period * 0.69f)));
    const Mask thinD = canvas.Cover(Translated(Bands(w, h, period, 1.6f * f.scale, f.angle + kPi / 2), Vec(-period * 0.69f, 0)));
    const Color line = WithAlpha(Luma(f.color) > 0.6f ? Darker(f.color, 0.6f) : Lighter(f.color, 0.7f), 0.6f);
    canvas.Fill(Intersect(Union(thinA, thinD), clip), line);
}

} // namespace

Color OutlineOf(Color color) { return Luma(color) < 0.16f ? Lighter(color, 0.32f) : WithAlpha(Darker(color, 0.55f), 0.9f); }

Fabric Plain(Color color, float outline) {
    Fabric f;
    f.color = color;
    f.accent = color;
    f.outline = outline;
    return f;
}

Fabric Trim(Color color) {
    Fabric f = Plain(color, 1.6f);
    f.shade = 0.6f;
    return f;
}

Color StitchOf(const Fabric& f) { return WithAlpha(OutlineOf(f.color), 0.8f); }

void PaintPrint(Canvas& canvas, const Mask& clip, const Fabric& f) {
    const int w = canvas.Width(), h = canvas.Height();
    switch (f.pattern) {
    case Pattern::Plain: break;
    case Pattern::Dots: {
        Shape dots;
        Scatter(w, h, 24.0f * f.scale, f.seed, [&](Vec p, Random&) { dots.Add(Circle(p, 4.8f * f.scale)); });
        canvas.Fill(Intersect(canvas.Cover(dots), clip), f.accent);
        break;
    }
    case Pattern::Stripes:
        canvas.Fill(Intersect(canvas.Cover(Bands(w, h, 24.0f * f.scale, 9.0f * f.scale, f.angle)), clip), f.accent);
        break;
    case Pattern::Floral: PaintFloral(canvas, clip, f); break;
    case Pattern::Sparkle: PaintSparkle(canvas, clip, f); break;
    case Pattern::Check: PaintCheck(canvas, clip, f); break;
    }
}

void PaintGloss(Canvas& canvas, const Mask& piece, float strength) {
    const Mask sheen = Blur(Subtract(piece, Shift(piece, 5, 6)), 4);
    canvas.Fill(Intersect(sheen, piece), WithAlpha(kWhite, strength));
}

void PaintPiece(Canvas& canvas, const Mask& piece, const Fabric& f) {
    // Drawn first and wider than the piece; the cloth then covers its middle and leaves a rim.
    if (f.outline > 0.0f) canvas.Fill(Dilate(piece, f.outline), OutlineOf(f.color));
    canvas.Fill(piece, f.color);
    PaintPrint(canvas, piece, f);
    if (f.shade <= 0.0f) return;
    const Mask inner = Blur(piece, 12);
    const Mask lit = Blur(Shift(piece, 7, 8), 8);
    const float height = static_cast<float>(canvas.Height());
    canvas.Tone(piece, [&](Vec p) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // Blurred cover drops towards an edge: a value of 0.5 gives a rim of about 0.18, so at
        // full shade the shadow factor is about 0.80, against 1 deep inside.
        const float rim = glm::smoothstep(0.35f, 0.9f, inner.At(x, y));
        const float shadow = 1.0f - 0.25f * f.shade * (1.0f - rim);
        // Measured down the canvas, not the piece, so pieces share one light: at full shade it
        // falls from 1.05 at the top to 0.95 at the bottom.
        const float vertical = 1.05f - 0.1f * f.shade * (p.y / height);
        return shadow * vertical;
    });
    // Taking away a copy moved right and down leaves the upper left rim; the clip below stops its
    // blur spilling out.
    const Mask highlight = Subtract(piece, lit);
    canvas.Fill(Intersect(Blur(highlight, 4), piece), WithAlpha(kWhite, 0.22f * f.shade));
}

} // namespace art
