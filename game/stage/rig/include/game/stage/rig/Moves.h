#pragma once
#include <cmath>

// What the stage's clips are made of: waves, eases, and the few stances they share.
#include "engine/anim/Gait.h"
#include "engine/anim/PoseBuilder.h"
#include "engine/anim/RigLibrary.h"

namespace StageRig {

inline constexpr float kTau = 6.2831853f;

inline float Wave(float phase, float offset = 0.0f) { return std::sin(kTau * (phase + offset)); }

float Ease(float from, float to, float t);

// Swinging feet count too: a foot about to land must reach the ground without the hips
// dropping at the moment it does.
void Stand(engine::PoseBuilder& b, const engine::FootStep& left, const engine::FootStep& right, float kneeOut = 0.12f);

// A flat foot `out` from the centre line, toes turned out by yaw degrees.
engine::FootStep Flat(const engine::PoseBuilder& b, int side, float out, float z, float yaw);

// Where a relaxed arm's wrist hangs, for hands that travel from there to a pose.
glm::vec3 HangingWrist(const engine::PoseBuilder& b, int side);

// Head steady on the torso's sway, as a model keeps her eyes on the camera.
void LookAhead(engine::PoseBuilder& b, float pitch, float roll);

// Both feet stepping through the clip's cycle in the given gait.
void Stride(engine::PoseBuilder& b, const engine::ClipTime& t, const engine::GaitStyle& gait);

// Each file of clips or holds adds its own to the rig's library.
void AddGaitClips();
void AddShowClips();
void AddRomanceClips();
void AddHolds();

} // namespace StageRig
