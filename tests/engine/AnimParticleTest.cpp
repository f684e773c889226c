/*
 * Plays a ParticleEffect inside a World and counts its live particles to check bursts, steady
 * emission, looping, stopping, the particle cap and seeded repeatability. Particle counts follow
 * from the settings in Make, so changing its duration, rate or lifetime changes the numbers the
 * tests expect. Showing the object or calling Play emits the burst at once, while later emission
 * and ageing need world frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

class AnimParticle : public testing::Test {
protected:
    // A splash: a burst of 12, then 30 a second for 0.5 s, each living 1 s.
    ParticleEffect* Make(bool playOnEnable, bool active = true) {
        World::AwakeningScope scope(world);
        GameObject* o = world.CreateObject("Splash");
        o->transform.localPosition = origin;
        // Activity is set while the scope is open, so a hidden effect is never briefly shown
        // before a test begins.
        o->SetActive(active);
        ParticleEffect* p = o->AddComponent<ParticleEffect>();
        p->playOnEnable = playOnEnable;
        p->duration = 0.5f;
        p->burstCount = 12;
        p->emissionRate = 30.0f;
        p->lifetime = 1.0f;
        p->startSpeed = 2.0f;
        p->shapeRadius = 0.5f;
        return p;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(kFrame);
    }

    World world;
    glm::vec3 origin{1.0f, 2.0f, 3.0f};
};

TEST_F(AnimParticle, PlayOnEnablePlaysWhenTheObjectIsShownAndHidingClears) {
    ParticleEffect* p = Make(true, false);
    Run(0.2f);
    EXPECT_FALSE(p->IsPlaying()) << "a hidden effect does not play";
    EXPECT_EQ(p->ParticleCount(), 0);

    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 12) << "the burst comes at once";
    // Positions are compared with the object's place in the world, and the small extra allows for
    // float rounding.
    for (const Particle& particle : p->Particles()) EXPECT_LE(glm::distance(particle.position, origin), 0.5f + 1e-5f);

    Run(0.1f);
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 0);

    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->ParticleCount(), 12) << "shown again, it plays from the start";
}

TEST_F(AnimParticle, WithoutPlayOnEnableItWaitsForPlay) {
    ParticleEffect* p = Make(false);
    Run(0.2f);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 12);
}

TEST_F(AnimParticle, APlayEmitsForItsDurationAndEndsWhenItsParticlesDie) {
    ParticleEffect* p = Make(true);
    Run(0.75f);
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying()) << "particles still out";
    // At 0.75 s the burst is still alive, as each particle lives 1 s. The last ones emitted, at
    // about 0.5 s, die by 1.5 s, before the check that follows at 1.75 s.
    EXPECT_NEAR(p->ParticleCount(), 12 + 15, 1) << "burst plus 0.5 s at 30 a second";
    Run(1.0f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AnimParticle, StopEndsThePlayAndLeavesParticlesToDie) {
    ParticleEffect* p = Make(true);
    p->looping = true;
    Run(0.1f);
    p->Stop();
    const int count = p->ParticleCount();
    // After Stop the effect no longer counts as playing even with particles out, unlike a play
    // that runs to its own end.
    EXPECT_FALSE(p->IsPlaying());
    Run(0.5f);
    EXPECT_EQ(p->ParticleCount(), count) << "nothing new after Stop";
    Run(0.6f);
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(AnimParticle, LoopingBurstsAgainAndRespectsTheCap) {
    ParticleEffect* p = Make(true);
    p->looping = true;
    p->emissionRate = 0.0f;
    p->maxParticles = 20;
    Run(0.45f);
    EXPECT_EQ(p->ParticleCount(), 12);
    Run(0.1f);
    // The first 12 are still alive when the 0.5 s duration loops, so only 8 of the second burst
    // fit under 20.
    EXPECT_EQ(p->ParticleCount(), 20) << "a second burst at the loop, cut at the cap";
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(AnimParticle, ASeededRunRepeatsExactly) {
    auto positions = [&] {
        Random::Seed(42);
        ParticleEffect* p = Make(true);
        Run(0.3f);
        std::vector<glm::vec3> out;
        for (const Particle& particle : p->Particles()) out.push_back(particle.position);
        // Random is shared, so the first effect must be gone before the second run or its draws
        // would shift the sequence.
        world.DestroyImmediate(p->gameObject());
        return out;
    };
    const auto first = positions();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, positions());
}

} // namespace

namespace {

// Values code may set past what a file can: the effect stays within the limit and the owed
// particles always fit an int.
TEST_F(AnimParticle, HoldsToTheParticleLimitWhateverCodeSets) {
    ParticleEffect* p = Make(false);
    p->maxParticles = 1000000000;
    p->burstCount = 1000000000;
    // At this rate one frame owes about 1.7e28 particles, far beyond an int, so the amount has to
    // be limited before it is converted.
    p->emissionRate = 1e30f;
    p->looping = true;
    p->Play();
    Run(0.1f);
    EXPECT_EQ(p->ParticleCount(), limits::kParticlesPerEffect);
}

} // namespace
