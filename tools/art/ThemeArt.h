#pragma once
#include <string>

#include "tools/art/Canvas.h"

namespace art {

// A round emblem for a level theme, by picture name (theme_beach, ...) on a 256x256 canvas;
// false for a theme it has no drawing for.
bool PaintTheme(Canvas& canvas, const std::string& name);

} // namespace art
