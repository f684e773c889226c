#include "engine/anim/Gait.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The sole in the foot's frame, in ankle heights: the heel a little behind the ankle, the toes
// two ahead.
constexpr float kHeelBack = 0.6f;
constexpr float kToeFront = 2.0f;
// Parts of the ground stroke: rolling off the heel, then flat, then up onto the toes.
constexpr float kHeelRollEnd = 0.15f;
constexpr float kToeRollStart = 0.6f;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Stance {
    glm::vec3 ankle;
    float pitch;
};

// u runs over the ground stroke; `heel` is where the heel stands at u, sliding back with the body.
Stance StanceAt(float ankleHeight, float x, float heelFront, float travel, float u, const GaitStyle& style, float yaw) {
    const float a = ankleHeight;
    const float heelZ = heelFront - u * travel;
    float pitch = 0.0f;
    glm::vec3 contact{x, 0.0f, heelZ};
    glm::vec3 local{0.0f, -a, -kHeelBack * a};
    if (u < kHeelRollEnd) {
        pitch = style.heelStrike * (1 - Smooth(u / kHeelRollEnd));
    } else if (u > kToeRollStart) {
        pitch = style.toeOff * Smooth((u - kToeRollStart) / (1 - kToeRollStart));
        contact.z = heelZ + (kHeelBack + kToeFront) * a;
        local = {0.0f, -a, kToeFront * a};
    }
    return {contact - Euler(pitch, yaw, 0) * local, pitch};
}

} // namespace

FootStep Step(const PoseBuilder& b, int side, float legPhase, float stride, const GaitStyle& style) {
    const float a = b.AnkleHeight();
    const float x = side * style.track;
    const float yaw = side * style.toeOut;
    const float travel = style.duty * stride;
    const float heelFront = style.frontShare * travel;
    const float q = legPhase - std::floor(legPhase);
    if (q < style.duty) {
        const Stance s = StanceAt(a, x, heelFront, travel, q / style.duty, style, yaw);
        return {s.ankle, Euler(s.pitch, yaw, 0)};
    }
    const float w = (q - style.duty) / (1 - style.duty);
    const Stance off = StanceAt(a, x, heelFront, travel, 1.0f, style, yaw);
    const Stance on = StanceAt(a, x, heelFront, travel, 0.0f, style, yaw);
    glm::vec3 ankle = glm::mix(off.ankle, on.ankle, Smooth(w));
    ankle.y += style.lift * std::sin(glm::pi<float>() * w);
    const float pitch = glm::mix(off.pitch, on.pitch, Smooth(w * 1.3f));
    return {ankle, Euler(pitch, yaw, 0)};
}

FootStep Tiptoe(const PoseBuilder& b, const glm::vec3& toe, float pitch, float yaw) {
    const float a = b.AnkleHeight();
    const glm::quat foot = Euler(pitch, yaw, 0);
    return {toe - foot * glm::vec3(0.0f, -a, kToeFront * a), foot};
}

} // namespace engine
