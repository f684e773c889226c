#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/ContentLimits.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// One live particle, in world space; a renderer draws it as a camera-facing quad.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A simulated particle emitter on game time. Each particle starts at a random point of a sphere
// of shapeRadius around the object and moves outward at startSpeed; spawn points and directions
// come from the shared random source, so a seeded run repeats exactly.
//
// A play lasts `duration` seconds (emitting burstCount at once, then emissionRate per second),
// or repeats while `looping`. Stop ends emission; particles already out live their lifetime.
// Hiding the object clears every particle; showing it again plays from the start when
// playOnEnable is set.
class ParticleEffect : public Component {
public:
    ENGINE_COMPONENT(ParticleEffect)

    bool playOnEnable = true;
    bool looping = false;
    float duration = 1.0f;
    int maxParticles = 100;
    int burstCount = 0;
    float emissionRate = 10.0f; // particles per second
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    float shapeRadius = 0.0f;
    float gravityScale = 0.0f; // times 9.81 m/s^2 downward

    void Reflect(FieldVisitor& v) override {
        v.Field("playOnEnable", playOnEnable);
        v.Field("looping", looping);
        v.Field("duration", duration, 0.0f, limits::kEffectSeconds);
        v.Field("maxParticles", maxParticles, 0, limits::kParticlesPerEffect);
        v.Field("burstCount", burstCount, 0, limits::kParticlesPerEffect);
        v.Field("emissionRate", emissionRate, 0.0f, limits::kEmissionPerSecond);
        v.Field("lifetime", lifetime, 0.0f, limits::kEffectSeconds);
        v.Field("startSpeed", startSpeed);
        v.Field("startSize", startSize);
        v.Field("startColor", startColor);
        v.Field("shapeRadius", shapeRadius);
        v.Field("gravityScale", gravityScale);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts a play from its beginning, bursting again; particles already out live on.
    void Play();
    // Ends the play and its emission; particles already out live their lifetime.
    void Stop();
    void Clear();
    // From Play until Stop, or until a play that does not loop has ended and its last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Seconds into the current play (wrapped by duration while looping).
    float PlayTime() const { return playTime_; }

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

private:
    void Emit(int count);
    // maxParticles within the limit: code may set it past what a file can.
    int Capacity() const;
    void Simulate(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f; // fraction of a particle owed by the emission rate
};

} // namespace engine
