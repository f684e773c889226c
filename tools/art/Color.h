/*
 * Small colour arithmetic on straight RGBA; the shades are built on one linear Mix, which does not
 * clamp t.
 */
#pragma once
#include <glm/glm.hpp>

namespace art {

// Straight (not premultiplied) RGBA in [0, 1].
using Color = glm::vec4;

inline Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
inline Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The near-black target borrows c's alpha, so darkening changes only the colour and leaves opacity
// alone.
inline Color Darker(Color c, float t) { return Mix(c, Rgb(0.05f, 0.02f, 0.08f, c.a), t); }
inline Color Lighter(Color c, float t) { return Mix(c, Rgb(1.0f, 1.0f, 1.0f, c.a), t); }
inline float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

inline const Color kWhite = Rgb(1, 1, 1);
inline const Color kSkin = Rgb(1.0f, 0.84f, 0.74f);

} // namespace art
