#pragma once
#include "tools/art/Canvas.h"
#include "tools/art/Look.h"

namespace art {

// Each paints one look of its kind on an empty 256x256 canvas, and returns false for a style it
// has no drawing for: the hair icons, and the hats, shoes and hand-held things of the emblems.
bool PaintHair(Canvas& canvas, const Look& look);
bool PaintShoes(Canvas& canvas, const Look& look);
bool PaintHat(Canvas& canvas, const Look& look);
bool PaintHandheld(Canvas& canvas, const Look& look);

} // namespace art
