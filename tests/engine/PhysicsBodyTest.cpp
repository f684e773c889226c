/*
 * Drops, rests and moves a physics body in a small world and checks where it ends up. The fixture
 * hooks Physics::Step to the world's fixed step and counts the calls, Run feeds the world frames
 * of 1/60 s, and the tests then read the pose, the velocity and the grounded flag. Frames and
 * fixed steps need not match one to one, so exact motion is worked out from the step count and not
 * from the seconds asked for.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/TriggerVolume.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

class PhysicsBodyFixture : public testing::Test {
protected:
    PhysicsBodyFixture() {
        world.onFixedStep = [this] {
            Physics::Step(world);
            ++steps;
        };
        // A floor piece 4 wide whose top is at y = 0, and over it a 1 m box standing 2 m up.
        floor = world.CreateObject("Floor");
        floor->transform.localPosition = {0, -0.5f, 0};
        floor->AddComponent<Collider>()->size = {4, 1, 4};
        rival = world.CreateObject("Rival");
        rival->transform.localPosition = {0, 2.5f, 0};
        // No size or shape is set, so the 1 m box is the component's default.
        body = rival->AddComponent<PhysicsBody>();
    }
    // Adding a half before the cast rounds to the nearest frame: 0.5 s gives 30.5 and so 30
    // frames. Without it a product a hair under a whole number would lose one.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(kFrame);
    }
    float Feet() const { return body->WorldBounds().min.y; }

    World world;
    GameObject* floor;
    GameObject* rival;
    PhysicsBody* body;
    // Counts from construction on, so a test that needs the steps of one stretch takes a
    // difference.
    int steps = 0;
};

TEST_F(PhysicsBodyFixture, GravityAcceleratesFixedStepsAndCanBeSwitchedOff) {
    // In the first half second she falls about 1.2 m, in the second about 2.5 m more at constant
    // speed. That is past the 2 m to the floor, which would stop her.
    floor->SetActive(false);
    Run(0.5f);
    // Time the physics has really simulated, which can differ a little from the 0.5 s of frames.
    const float t = static_cast<float>(steps) * Time::fixedDeltaTime;
    EXPECT_NEAR(body->velocity.y, -9.81f * t, 1e-4f);
    // Velocity is updated before the move (semi-implicit), so the drop is g dt^2 n(n+1)/2.
    const float drop = 9.81f * Time::fixedDeltaTime * Time::fixedDeltaTime * steps * (steps + 1) / 2.0f;
    EXPECT_NEAR(rival->transform.localPosition.y, 2.5f - drop, 1e-4f);

    body->useGravity = false;
    const glm::vec3 v = body->velocity;
    const float y = rival->transform.localPosition.y;
    const int before = steps;
    Run(0.5f);
    EXPECT_EQ(body->velocity, v) << "no gravity: the velocity holds";
    EXPECT_NEAR(rival->transform.localPosition.y, y + v.y * (steps - before) * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsBodyFixture, ABodyLandsOnTheFloorAndStaysThere) {
    // A 2 m fall takes about 0.64 s, so she has long landed by then.
    Run(1.5f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(Feet(), 0.0f, 1e-5f);
    // Exactly zero: landing has to clear the falling speed, or gravity would build it up while she
    // rests.
    EXPECT_EQ(body->velocity.y, 0.0f);
    Run(2.0f);
    EXPECT_NEAR(Feet(), 0.0f, 1e-5f) << "resting does not sink";
    EXPECT_TRUE(body->IsGrounded());
}

// Under a turned and scaled stage, where the trip to world space and back rounds.
TEST_F(PhysicsBodyFixture, ABodyThatGoesNowhereKeepsItsPoseToTheBit) {
    GameObject* stage = world.CreateObject("Stage");
    stage->transform.localPosition = {3.1f, 0.7f, -2.3f};
    stage->transform.localRotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1, 0.2f)));
    stage->transform.localScale = glm::vec3(1.3f);
    GameObject* runner = world.CreateObject("Runner", stage);
    runner->transform.localPosition = {0.37f, 1.91f, 5.13f};
    PhysicsBody* still = runner->AddComponent<PhysicsBody>();
    still->useGravity = false;
    Run(2.0f);
    // Compared exactly on purpose. Writing back a position that went through world space would
    // shift the last bits, and over many steps that can add up.
    EXPECT_EQ(runner->transform.localPosition, glm::vec3(0.37f, 1.91f, 5.13f));
    EXPECT_FALSE(still->IsGrounded());
}

TEST_F(PhysicsBodyFixture, SheFallsWhenTheFloorMovesAway) {
    Run(1.5f);
    ASSERT_TRUE(body->IsGrounded());
    // The floor now spans x from 0.4 to 4.4 and her box reaches 0.5, so 0.1 m still carries her.
    floor->transform.localPosition.x = 2.4f; // still under her edge: she stays
    Run(0.5f);
    EXPECT_TRUE(body->IsGrounded());
    // The floor now starts at x = 3, well clear of her.
    floor->transform.localPosition.x = 5.0f;
    Run(1.0f);
    EXPECT_FALSE(body->IsGrounded());
    EXPECT_LT(Feet(), -3.0f);
}

TEST_F(PhysicsBodyFixture, AFloorThatIsHiddenOrDisabledHoldsNothing) {
    const char* ways[] = {"hidden", "disabled"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // Puts her feet right on the floor and stops her, since the previous way left her falling
        // below it.
        rival->transform.localPosition = {0, 0.5f, 0};
        body->velocity = glm::vec3(0);
        Run(0.2f);
        ASSERT_TRUE(body->IsGrounded());
        if (std::string(way) == "hidden") floor->SetActive(false);
        else floor->GetComponent<Collider>()->SetEnabled(false);
        Run(0.5f);
        EXPECT_LT(Feet(), -0.5f);
        // Undoes both ways whichever was used, so the next pass starts with a solid floor.
        floor->SetActive(true);
        floor->GetComponent<Collider>()->SetEnabled(true);
    }
}

TEST_F(PhysicsBodyFixture, AFallingSphereLandsOnItsBottom) {
    body->shape = "sphere";
    body->radius = 0.25f;
    Run(1.5f);
    EXPECT_TRUE(body->IsGrounded());
    // The centre rests one radius above the floor; a box of the default size would stop at 0.5.
    EXPECT_NEAR(rival->transform.localPosition.y, 0.25f, 1e-5f);
}

TEST_F(PhysicsBodyFixture, KinematicBodiesAreLeftWhereCodePutsThem) {
    body->isKinematic = true;
    // Would carry her 1 m along x in the second that follows if the step applied it.
    body->velocity = {1, 0, 0};
    Run(1.0f);
    EXPECT_EQ(rival->transform.localPosition, glm::vec3(0, 2.5f, 0));
    EXPECT_FALSE(body->IsGrounded());

    TriggerVolume* trigger = world.CreateObject("Water")->AddComponent<TriggerVolume>();
    trigger->transform().localPosition = {0, 2.5f, 0};
    Run(0.1f);
    EXPECT_TRUE(trigger->Contains(*body)) << "kinematic bodies still enter triggers";
}

TEST_F(PhysicsBodyFixture, NoStepsWhileGameTimeIsFrozen) {
    // The frames still run, but scaled time stands still, so no fixed step comes due.
    Time::timeScale = 0.0f;
    Run(1.0f);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(rival->transform.localPosition.y, 2.5f);
}

} // namespace
