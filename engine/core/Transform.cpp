#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// a * b for matrices whose last row is (0, 0, 0, 1), summed in the order the full product sums.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 out;
    for (int i = 0; i < 3; ++i) out[i] = a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2];
    out[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return out;
}

} // namespace

// qy * qx * qz multiplied out: rigs turn hundreds of bones by Euler angles each frame.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 half = glm::radians(degrees) * 0.5f;
    const float cx = std::cos(half.x), sx = std::sin(half.x);
    const float cy = std::cos(half.y), sy = std::sin(half.y);
    const float cz = std::cos(half.z), sz = std::sin(half.z);
    return glm::normalize(
        glm::quat(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm stores columns, so m[c][r]. Pitch comes from atan2, not asin, so it
    // stays exact near +-90; only when cos(pitch) is lost in float noise is yaw folded into roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float cosX = std::hypot(m[2][0], m[2][2]);
    const float x = std::atan2(-m[2][1], cosX);
    float y, z;
    if (cosX > 1e-5f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // atan2 near -pi lands a hair above -180 in float; a half turn always reads as +180.
    for (int i = 0; i < 3; ++i)
        if (deg[i] <= -179.9995f) deg[i] += 360.0f;
    return deg;
}

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

// Translation times rotation times scale, written out: the same floats as the three 4x4
// products, at a fraction of their cost.
glm::mat4 Transform::LocalMatrix() const {
    const glm::mat3 r = glm::mat3_cast(localRotation);
    return {glm::vec4(r[0] * localScale.x, 0.0f), glm::vec4(r[1] * localScale.y, 0.0f), glm::vec4(r[2] * localScale.z, 0.0f),
            glm::vec4(localPosition, 1.0f)};
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent ? AffineProduct(parent->LocalToWorld(), LocalMatrix()) : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    localPosition = parent ? glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world;
}

} // namespace engine
