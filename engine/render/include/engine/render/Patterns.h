#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The procedural surface patterns a Material's texture names; the mesh shader draws them from
// world or object coordinates, so no picture files are needed. "sprite:<name>" is not one of
// these: it maps a sprite picture onto a face.
enum class Pattern {
    None,
    Planks,
    Tiles,
    Checker,
    Stripes,
    Sand,
    Grass,
    Snow,
    Carpet,
    Marble,
    Dots,
    Floral,
    Sparkle,
    Check,
    Sprite, // a picture, not a name a material writes
};

// "" is None; an unknown name is nullopt.
std::optional<Pattern> ParsePattern(std::string_view name);

// GLSL lines "#define PATTERN_PLANKS 1" ..., so the shader's numbers follow this enum.
std::string PatternDefines();

} // namespace engine
