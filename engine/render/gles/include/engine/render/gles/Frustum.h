/*
 * Extracts view planes from a camera matrix and tests spheres against them for culling.
 */
#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine::gles {

// A view-projection's six planes, normalised, pointing inward.
inline std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // Clip space keeps -w <= x <= w, so w + x >= 0 becomes row(3) + row(0).
    std::array<glm::vec4, 6> planes{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                    row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// Needs unit normals, so the distance compares with radius; a sphere outside near a corner may
// still return false.
inline bool OutsideFrustum(const std::array<glm::vec4, 6>& planes, glm::vec3 center, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
    return false;
}

} // namespace engine::gles
