#pragma once
#include "tools/art/Canvas.h"

namespace art {

// A shape from its right half (x >= axis), given from the top of the axis round to the bottom
// of the axis; the left half is its mirror.
Shape Symmetric(const Points& rightHalf, float axis = 128.0f);
// Both the piece and its mirror.
Shape Pair(const Shape& right, float axis = 128.0f);

// A faint head (and neck) that shows where hair and hats sit; `alpha` is how strongly it shows
// (it is opaque, so only paleness changes). Returns the area it covers.
Mask PaintFaintHead(Canvas& canvas, Vec center, float scale, float alpha);

// Darkens everything painted so far, so what comes next reads as in front of it.
void SetBack(Canvas& canvas, float amount);

} // namespace art
