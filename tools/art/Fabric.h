#pragma once
#include <cstdint>
#include <string>

#include "tools/art/Canvas.h"

namespace art {

enum class Pattern { Plain, Dots, Stripes, Floral, Sparkle, Check };

// What a piece of clothing is made of: its colours, its print and how the print lies.
struct Fabric {
    Color color;
    Color accent;
    Pattern pattern = Pattern::Plain;
    float scale = 1.0f;   // print size
    float angle = 0.0f;   // stripes and checks turn by this (radians)
    uint32_t seed = 1;    // where scattered prints fall
    float outline = 2.5f; // soft outline width in pixels; 0 for none
    float shade = 1.0f;   // strength of the rounded shading
};

// Paints one piece: a soft outline, the colour, the print clipped to the piece, then shading
// that darkens the rims and lights the upper left.
void PaintPiece(Canvas& canvas, const Mask& piece, const Fabric& fabric);
inline void PaintPiece(Canvas& canvas, const Shape& piece, const Fabric& fabric) { PaintPiece(canvas, canvas.Cover(piece), fabric); }

// The outline colour for a fabric: darker than the cloth, lighter for near-black cloth.
Color OutlineOf(Color color);

// A plain fabric of one colour, for trims and details.
Fabric Plain(Color color, float outline = 2.0f);

// A plain, lightly shaded fabric for bands, cuffs, collars and buttons.
Fabric Trim(Color color);

// The colour for seams, stitches and folds on a fabric.
Color StitchOf(const Fabric& fabric);

// Draws only the print of a fabric, clipped to the mask.
void PaintPrint(Canvas& canvas, const Mask& clip, const Fabric& fabric);

// Soft white glints: a glossy sheen along the upper left rim.
void PaintGloss(Canvas& canvas, const Mask& piece, float strength);

} // namespace art
