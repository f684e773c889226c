#pragma once
#include <memory>

namespace engine {

class World;
class Collider;
class PhysicsBody;
class TriggerVolume;

// The physics step. The app wires it into the fixed step of the frame once, after creating the
// world:   world.onFixedStep = [&world] { Physics::Step(world); };
// Each step (Time::fixedDeltaTime of game time) moves the dynamic bodies, lands them on
// colliders, then reports trigger entries. Bodies, triggers and colliders are taken in the
// order they first woke; inactive or disabled ones take no part.
struct Physics {
    static constexpr float kGravity = -9.81f; // world units per second squared, along y

    static void Step(World& world);

    // Components join when they first wake (their Awake calls these).
    static void Add(const std::shared_ptr<PhysicsBody>& body);
    static void Add(const std::shared_ptr<TriggerVolume>& trigger);
    static void Add(const std::shared_ptr<Collider>& collider);
};

} // namespace engine
