#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/PoseBuilder.h"

namespace engine {

// How a stepping leg moves: a walk keeps a foot down for half the cycle or more, a run less.
struct GaitStyle {
    float duty = 0.5f;         // share of the cycle a foot is on the ground
    float frontShare = 0.4f;   // share of the ground stroke in front of the hips
    float lift = 0.08f;        // extra ankle height at mid-swing
    float toeOff = 35.0f;      // degrees the heel rolls up before the foot leaves
    float heelStrike = -12.0f; // degrees of toe-up as the heel lands
    float track = 0.03f;       // ankle distance from the centre line
    float toeOut = 6.0f;       // degrees each foot turns outward
};

struct FootStep {
    glm::vec3 ankle{0.0f}; // skeleton space
    glm::quat foot{1, 0, 0, 0};
};

// Where one foot is at `legPhase` (0: its heel lands) while the body moves forward `stride`
// per cycle. A planted foot slides back at exactly the body's speed, so it stands still on the
// ground: heel roll, flat foot, then a roll over the toes.
FootStep Step(const PoseBuilder& b, int side, float legPhase, float stride, const GaitStyle& style);

// A foot standing on its toes at a point of the ground, heel raised by `pitch` degrees.
FootStep Tiptoe(const PoseBuilder& b, const glm::vec3& toe, float pitch, float yaw);

} // namespace engine
