#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A uniform direction, from two draws of the shared source.
glm::vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    Stop();
    Clear();
}

void ParticleEffect::Play() {
    WakeUp();
    playing_ = emitting_ = true;
    particles_.reserve(static_cast<size_t>(Capacity())); // so a playing effect allocates no more
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleEffect::Stop() { playing_ = emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Update() {
    Simulate(Time::deltaTime);
    if (!playing_ && particles_.empty()) Sleep(); // until the next Play
}

void ParticleEffect::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= kGravity * gravityScale * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) {
        playing_ = playing_ && !particles_.empty();
        return;
    }

    // A play that does not loop stops emitting at its end; a looping one bursts again.
    const float before = playTime_;
    playTime_ += dt;
    float emitTime = dt;
    bool wrapped = false;
    if (playTime_ >= duration) {
        if (!looping) {
            emitTime = std::max(0.0f, duration - before);
            emitting_ = false;
        } else if (duration > 0.0f) {
            playTime_ = std::fmod(playTime_, duration);
            wrapped = true;
        }
    }
    // A long frame owes no more than would fill the effect, so the count always fits an int.
    emitDebt_ = std::min(emitDebt_ + std::max(0.0f, emissionRate) * emitTime, static_cast<float>(Capacity()));
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (wrapped) Emit(burstCount);
    if (!emitting_ && particles_.empty()) playing_ = false;
}

int ParticleEffect::Capacity() const { return std::clamp(maxParticles, 0, limits::kParticlesPerEffect); }

void ParticleEffect::Emit(int count) {
    const glm::vec3 origin = transform().Position();
    count = std::min(count, Capacity() - ParticleCount());
    for (int i = 0; i < count; ++i) {
        const glm::vec3 direction = RandomDirection();
        const float distance = shapeRadius * std::cbrt(Random::Value01());
        Particle p;
        p.position = origin + direction * distance;
        p.velocity = direction * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

} // namespace engine
