/*
 * Helpers for mirrored shapes and for the pale mannequin head that hair is layered around.
 */
#include "tools/art/Figure.h"

#include <algorithm>

#include "tools/art/Fabric.h"

namespace art {

Shape Symmetric(const Points& rightHalf, float axis) {
    Points points = rightHalf;
    const Points mirrored = MirroredX(rightHalf, axis);
    // Added in reverse, so the outline carries on from the bottom of the axis up the left side; in
    // unreversed order it would cross itself.
    points.insert(points.end(), mirrored.rbegin(), mirrored.rend());
    return Polygon(std::move(points));
}

Shape Pair(const Shape& right, float axis) {
    Shape both = right;
    return both.Add(MirroredX(right, axis));
}

Mask PaintFaintHead(Canvas& canvas, Vec c, float s, float alpha) {
    Shape head = Ellipse(c, Vec(44, 54) * s);
    head.Add(RoundRect(c + Vec(-17, 30) * s, c + Vec(17, 84) * s, 10 * s));
    head.Add(Ellipse(c + Vec(-44, 6) * s, Vec(8, 12) * s));
    head.Add(Ellipse(c + Vec(44, 6) * s, Vec(8, 12) * s));
    // Opaque but pale: what lies behind must not show through the face.
    const Color skin = Lighter(kSkin, 1.0f - alpha);
    const Mask m = canvas.Cover(head);
    canvas.Fill(Dilate(m, 2.0f), Lighter(Darker(kSkin, 0.35f), 1.0f - alpha));
    canvas.Fill(m, skin);
    // A calm, simple face so the head reads as a mannequin, not a character.
    const Color feature = Lighter(Darker(kSkin, 0.5f), 1.0f - alpha);
    // With y pointing down, 3.4 to 6.0 radians is the upper part of the ellipse, so each eye is an
    // arch, while the mouth's 0.4 to 2.7 is the lower part and curves as a smile.
    canvas.Fill(Stroke(Arc(c + Vec(-17, 6) * s, Vec(8, 5) * s, 3.4f, 6.0f, 10), 2.6f * s), feature);
    canvas.Fill(Stroke(Arc(c + Vec(17, 6) * s, Vec(8, 5) * s, 3.4f, 6.0f, 10), 2.6f * s), feature);
    canvas.Fill(Stroke(Arc(c + Vec(0, 26) * s, Vec(10, 6) * s, 0.4f, 2.7f, 10), 2.6f * s), feature);
    canvas.Fill(Ellipse(c + Vec(-27, 22) * s, Vec(7, 4) * s), WithAlpha(Rgb(1.0f, 0.6f, 0.65f), alpha * 0.4f));
    canvas.Fill(Ellipse(c + Vec(27, 22) * s, Vec(7, 4) * s), WithAlpha(Rgb(1.0f, 0.6f, 0.65f), alpha * 0.4f));
    // The bare head, without the 2 pixel outline around it.
    return m;
}

void SetBack(Canvas& canvas, float amount) {
    canvas.Tone(canvas.Painted(), [&](Vec) { return 1.0f - amount; });
}

} // namespace art
