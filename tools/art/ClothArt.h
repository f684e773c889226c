#pragma once
#include "tools/art/Canvas.h"
#include "tools/art/Look.h"

namespace art {

// Paints one hair look on an empty 256x256 canvas, and returns false for a style it
// has no drawing for.
bool PaintHair(Canvas& canvas, const Look& look);

} // namespace art
