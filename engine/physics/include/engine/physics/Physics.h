#pragma once

namespace engine {

class World;

// The physics step. The frame driver runs it first in every fixed step of the frame.
// Each step (Time::fixedDeltaTime of game time) moves the dynamic bodies, lands them on
// colliders, then reports trigger entries. Bodies, triggers and colliders join the world's index
// of their kind when they first wake and are taken in that order; inactive or disabled ones take
// no part.
struct Physics {
    static constexpr float kGravity = -9.81f; // world units per second squared, along y

    static void Step(World& world);
};

} // namespace engine
