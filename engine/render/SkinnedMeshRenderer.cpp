/*
 * Stores expression weights by name in a small list searched from the front; a name never set
 * reads as zero.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SkinnedMeshRenderer::SetExpression(std::string_view name, float weight) {
    // clamp would let NaN through, so any weight that is not finite becomes 0.
    weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    for (auto& [n, w] : expressions_)
        if (n == name) {
            w = weight;
            return;
        }
    expressions_.emplace_back(std::string(name), weight);
}

float SkinnedMeshRenderer::Expression(std::string_view name) const {
    for (const auto& [n, w] : expressions_)
        if (n == name) return w;
    return 0.0f;
}

} // namespace engine
