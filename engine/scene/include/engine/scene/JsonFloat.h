#pragma once
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// JSON has no infinity or NaN, yet a float field may hold one ("no limit"); they travel as the
// strings "inf", "-inf" and "nan" so that a clone keeps them.
inline nlohmann::json FloatToJson(float value) {
    if (std::isfinite(value)) return value;
    if (std::isnan(value)) return "nan";
    return value > 0 ? "inf" : "-inf";
}

inline std::optional<float> FloatFromJson(const nlohmann::json& json) {
    if (json.is_number()) {
        const double value = json.get<double>();
        if (std::abs(value) > FLT_MAX) return std::nullopt;
        return static_cast<float>(value);
    }
    if (json == "inf") return std::numeric_limits<float>::infinity();
    if (json == "-inf") return -std::numeric_limits<float>::infinity();
    if (json == "nan") return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

} // namespace engine
