#pragma once
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentNode.h"

namespace engine {

// JSON has no infinity or NaN, yet a float field may hold one ("no limit"); they travel as the
// strings "inf", "-inf" and "nan" so that a clone keeps them.
inline nlohmann::json FloatToJson(float value) {
    if (std::isfinite(value)) return value;
    if (std::isnan(value)) return "nan";
    return value > 0 ? "inf" : "-inf";
}

// The float one of those strings stands for.
inline std::optional<float> FloatFromName(std::string_view name) {
    if (name == "inf") return std::numeric_limits<float>::infinity();
    if (name == "-inf") return -std::numeric_limits<float>::infinity();
    if (name == "nan") return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

inline std::optional<float> FloatFromNode(const ContentNode& node) {
    if (node.IsNumber()) {
        const double value = node.Number();
        if (std::abs(value) > FLT_MAX) return std::nullopt;
        return static_cast<float>(value);
    }
    return node.IsString() ? FloatFromName(node.String()) : std::nullopt;
}

} // namespace engine
