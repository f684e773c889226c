/*
 * Ties pattern names to Pattern values through one table, read both to parse a name and to write
 * the #define lines that give shader source the same numbers. A pattern added to the table reaches
 * both uses at once.
 */
#include "engine/render/Patterns.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, Pattern>, 14> kNames{{
    {"", Pattern::None},
    {"planks", Pattern::Planks},
    {"tiles", Pattern::Tiles},
    {"checker", Pattern::Checker},
    {"stripes", Pattern::Stripes},
    {"sand", Pattern::Sand},
    {"grass", Pattern::Grass},
    {"snow", Pattern::Snow},
    {"carpet", Pattern::Carpet},
    {"marble", Pattern::Marble},
    {"dots", Pattern::Dots},
    {"floral", Pattern::Floral},
    {"sparkle", Pattern::Sparkle},
    {"check", Pattern::Check},
}};

} // namespace

std::optional<Pattern> ParsePattern(std::string_view name) {
    // The match is exact, case included: "planks" is found, "Planks" gives nullopt.
    for (const auto& [text, pattern] : kNames)
        if (text == name) return pattern;
    return std::nullopt;
}

std::string PatternDefines() {
    std::string lines;
    const auto define = [&](std::string_view name, Pattern pattern) {
        std::string upper;
        // toupper is undefined for negative values, hence the cast to unsigned char first.
        for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lines += "#define PATTERN_" + upper + " " + std::to_string(static_cast<int>(pattern)) + "\n";
    };
    for (const auto& [text, pattern] : kNames)
        if (!text.empty()) define(text, pattern);
    // Defined by hand because the table leaves it out, so ParsePattern cannot return it.
    define("sprite", Pattern::Sprite);
    return lines;
}

} // namespace engine
