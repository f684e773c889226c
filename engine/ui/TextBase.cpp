/*
 * Holds the fields shared by text components and turns the alignment name into its enum value. The
 * name stays a string and is parsed on each Alignment call, so a change to the field counts at
 * once; a wrong one is reported in Awake only.
 */
#include "engine/ui/TextBase.h"

#include <array>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> kAlignments{{
    {"TopLeft", TextAlignment::TopLeft},
    {"Top", TextAlignment::Top},
    {"TopRight", TextAlignment::TopRight},
    {"Left", TextAlignment::Left},
    {"Center", TextAlignment::Center},
    {"Right", TextAlignment::Right},
    {"BottomLeft", TextAlignment::BottomLeft},
    {"Bottom", TextAlignment::Bottom},
    {"BottomRight", TextAlignment::BottomRight},
}};

} // namespace

// Matches the exact spelling, case included: "TopLeft" is found, "topleft" gives nullopt.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
    for (const auto& [text, alignment] : kAlignments)
        if (text == name) return alignment;
    return std::nullopt;
}

void TextBase::Reflect(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Field("alignment", alignment);
}

void TextBase::Awake() {
    if (!ParseTextAlignment(alignment))
        Log::Warning(gameObject()->Path() + ": " + std::string(TypeName()) + ".alignment: \"" + alignment +
                     "\" is not an alignment (TopLeft, Top, ..., Center, ..., BottomRight); drawn centred");
}

// An unknown name falls back to Center, as the warning in Awake says.
TextAlignment TextBase::Alignment() const { return ParseTextAlignment(alignment).value_or(TextAlignment::Center); }

} // namespace engine
