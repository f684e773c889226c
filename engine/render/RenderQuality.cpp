/*
 * Maps quality tiers to their settings and names, and picks the tier to start with from the GL
 * renderer's name: software rasterizers begin at Low, everything else at High.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

// The values are positional, so they must follow the order of RenderQuality's fields.
RenderQuality RenderQuality::Of(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low: return {1.0f, false, true, false, false};
    case QualityTier::Medium: return {1.5f, true, true, false, true};
    // High leaves the switch for the final return, which also gives a value outside the enum a
    // result.
    case QualityTier::High: break;
    }
    return {2.0f, true, true, true, true};
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array kSoftware{"swiftshader", "llvmpipe", "softpipe", "software"};
    // Finds the name anywhere in the lowercased text, so "Mesa llvmpipe" counts as software.
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](const char* s) { return name.find(s) != std::string::npos; });
}

QualityTier StartTier(bool softwareRenderer) { return softwareRenderer ? QualityTier::Low : QualityTier::High; }

const char* TierName(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low: return "low";
    case QualityTier::Medium: return "medium";
    case QualityTier::High: break;
    }
    return "high";
}

} // namespace engine
