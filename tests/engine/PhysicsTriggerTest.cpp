/*
 * Checks when a trigger volume reports a body entering it. The fixture sets up a gate around z =
 * 10 and a weightless runner at the origin, each with an EntryLog that collects the names it is
 * told. Tests move one of the two, run some frames so that a physics step sees the change, and
 * read the logs. The logs keep growing until a test clears them, and a new entry needs a step in
 * which the two were apart or one was inactive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/TriggerVolume.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

// Writes down every entry its object is told about.
class EntryLog : public Component {
public:
    ENGINE_COMPONENT(EntryLog)
    std::vector<std::string> others;
    void OnTriggerEnter(GameObject& other) override { others.push_back(other.name); }
};

class PhysicsTrigger : public testing::Test {
protected:
    PhysicsTrigger() {
        world.onFixedStep = [this] { Physics::Step(world); };
        trigger = world.CreateObject("Gate");
        trigger->transform.localPosition = {0, 0, 10};
        // Around z = 10 this covers z from 9 to 11, so the runner's unit box at the origin starts
        // well outside.
        trigger->AddComponent<TriggerVolume>()->size = {4, 2, 2};
        triggerLog = trigger->AddComponent<EntryLog>();

        body = world.CreateObject("Runner");
        PhysicsBody* b = body->AddComponent<PhysicsBody>();
        // Without gravity the runner stays where Place puts it.
        b->useGravity = false;
        bodyLog = body->AddComponent<EntryLog>();
    }
    // Six frames are 0.1 s, which the tests count on to contain at least one fixed step.
    void Run(int frames = 6) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    // Jumps there without touching the velocity or passing through what lies between.
    void Place(float z) { body->transform.localPosition = {0, 0, z}; }

    World world;
    GameObject* trigger;
    GameObject* body;
    EntryLog* triggerLog;
    EntryLog* bodyLog;
};

TEST_F(PhysicsTrigger, AnEntryIsReportedOnceToBothSides) {
    Run();
    EXPECT_TRUE(triggerLog->others.empty());
    Place(10);
    // Many steps inside must still log a single entry; a report per step would fill the list.
    Run(30);
    EXPECT_EQ(triggerLog->others, (std::vector<std::string>{"Runner"}));
    EXPECT_EQ(bodyLog->others, (std::vector<std::string>{"Gate"}));
}

TEST_F(PhysicsTrigger, LeavingAndComingBackIsANewEntry) {
    Place(10);
    Run();
    Place(20);
    // A step has to see the runner outside, or coming back would count as never having left.
    Run();
    // The box now spans z from 10.4 to 11.4 and the gate ends at 11, so being partly inside is
    // enough.
    Place(10.9f);
    Run();
    EXPECT_EQ(triggerLog->others.size(), 2u);
    EXPECT_EQ(bodyLog->others.size(), 2u);
}

TEST_F(PhysicsTrigger, MovingThroughByVelocityEnters) {
    body->GetComponent<PhysicsBody>()->velocity = {0, 0, 10};
    // At 10 m/s the boxes overlap from z = 8.5 to 11.5, about 0.3 s, and 90 frames bring the
    // runner to about 15.
    Run(90);
    EXPECT_GT(body->transform.localPosition.z, 12.0f);
    EXPECT_EQ(triggerLog->others.size(), 1u);
}

TEST_F(PhysicsTrigger, InactiveTriggerOrBodyReportsNothingAndWakingInsideIsAnEntry) {
    const char* sides[] = {"trigger", "body"};
    for (const char* side : sides) {
        SCOPED_TRACE(side);
        GameObject* hidden = std::string(side) == "trigger" ? trigger : body;
        triggerLog->others.clear();
        bodyLog->others.clear();
        // Takes the runner out while both sides are active, because the first pass ends with it
        // inside the gate.
        Place(20);
        Run();
        hidden->SetActive(false);
        Place(10);
        Run();
        EXPECT_TRUE(triggerLog->others.empty());
        EXPECT_TRUE(bodyLog->others.empty());
        hidden->SetActive(true);
        Run();
        EXPECT_EQ(triggerLog->others.size(), 1u);
        EXPECT_EQ(bodyLog->others.size(), 1u);

        // Hidden and shown again while inside: a fresh entry.
        hidden->SetActive(false);
        Run();
        hidden->SetActive(true);
        Run();
        EXPECT_EQ(triggerLog->others.size(), 2u);
    }
}

TEST_F(PhysicsTrigger, DisabledComponentsHearNothingAndADisabledTriggerIsOff) {
    bodyLog->SetEnabled(false);
    Place(10);
    Run();
    // The entry itself still happens: only the disabled component is passed over, not the other
    // side.
    EXPECT_EQ(triggerLog->others.size(), 1u);
    EXPECT_TRUE(bodyLog->others.empty());

    // Only the volume goes off. The gate's log stays enabled, so a count that stays at 1 shows
    // that no entry was found.
    trigger->GetComponent<TriggerVolume>()->SetEnabled(false);
    Place(20);
    Run();
    Place(10);
    Run();
    EXPECT_EQ(triggerLog->others.size(), 1u);
}

TEST_F(PhysicsTrigger, OverlapFollowsShapeScaleAndParent) {
    // The gate is 4 x 2 x 2 around (0, 0, 10); a unit box or a sphere of radius 0.5 runs into it.
    const struct {
        const char* label;
        bool sphere;
        glm::vec3 at;
        float gateScale;
        bool enters;
    } cases[] = {
        {"box touching the side face", false, {2.5f, 0, 10}, 1, true}, {"box a hair outside", false, {2.51f, 0, 10}, 1, false},
        {"box outside the corner", false, {2.4f, 1.4f, 10}, 1, true},  {"sphere outside the corner", true, {2.4f, 1.4f, 10}, 1, false},
        {"sphere on the face", true, {2.45f, 0, 10}, 1, true},         {"scaled gate reaches it", false, {4.0f, 0, 10}, 2, true},
    };
    // The gate's half sizes are 2 and 1, the runner's 0.5. A box at x = 2.5 starts at exactly 2.0,
    // and touching counts; at 2.51 it misses. At (2.4, 1.4) the box reaches in to (1.9, 0.9), but
    // the sphere's centre is sqrt(0.32), about 0.57, from the corner and misses. Doubling the gate
    // moves its face out to 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        triggerLog->others.clear();
        // Leaves the gate of the previous case first, so that an overlap counts as a new entry.
        Place(-50);
        Run();
        GameObject* parent = world.CreateObject("Arch");
        parent->transform.localPosition = {0, 0, 10};
        parent->transform.localScale = glm::vec3(c.gateScale);
        trigger->SetParent(parent, false);
        // The arch now supplies the place at z = 10 and the scale, so the gate's own offset goes
        // to zero.
        trigger->transform.localPosition = {0, 0, 0};
        body->GetComponent<PhysicsBody>()->shape = c.sphere ? "sphere" : "box";
        body->transform.localPosition = c.at;
        Run();
        EXPECT_EQ(triggerLog->others.size(), c.enters ? 1u : 0u);
        // Taken out before the arch is destroyed, because the next case uses the same gate.
        trigger->SetParent(nullptr);
        world.DestroyImmediate(parent);
    }
}

// Boxes are kept between steps; any change on the way up to the world shows in the next one.
TEST_F(PhysicsTrigger, AGateThatMovesOrGrowsOntoAStandingRunnerIsAnEntry) {
    GameObject* arch = world.CreateObject("Arch");
    trigger->SetParent(arch, false);
    const struct {
        const char* label;
        void (*change)(GameObject& arch, GameObject& gate);
    } cases[] = {
        {"the parent slides over", [](GameObject& a, GameObject&) { a.transform.localPosition.z = -10; }},
        {"the gate stretches", [](GameObject&, GameObject& g) { g.transform.localScale.z = 21; }},
        {"the parent turns the gate round",
         [](GameObject& a, GameObject&) {
             // Half a turn about y takes the gate's local z from 10 to -10, and the arch at 10
             // brings it to world 0. A check that looked at the gate's own transform alone would
             // miss it.
             a.transform.localPosition.z = 10;
             a.transform.localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
         }},
        {"the box itself grows", [](GameObject&, GameObject& g) { g.GetComponent<TriggerVolume>()->size.z = 21; }},
    };
    // The runner stays at z = 0 and the gate comes to it. Stretching by 21 makes the depth 42,
    // from -11 to 31; a box 21 deep reaches from -0.5 to 20.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Resets everything a case may have changed, and the run below lets a step see the runner
        // outside again.
        arch->transform.localPosition = glm::vec3(0);
        arch->transform.localRotation = glm::quat(1, 0, 0, 0);
        trigger->transform.localPosition = {0, 0, 10};
        trigger->transform.localScale = glm::vec3(1);
        trigger->GetComponent<TriggerVolume>()->size = {4, 2, 2};
        Place(0);
        Run();
        triggerLog->others.clear();
        c.change(*arch, *trigger);
        Run();
        EXPECT_EQ(triggerLog->others, std::vector<std::string>{"Runner"});
    }
}

// Hides whatever enters its object's trigger.
class Hider : public Component {
public:
    ENGINE_COMPONENT(Hider)
    void OnTriggerEnter(GameObject& other) override { other.SetActive(false); }
};

TEST_F(PhysicsTrigger, ACallbackHidingTheBodyIsSafe) {
    // The gate's side must be told first and the runner's state looked at again before its own
    // call; that is why its log stays empty.
    trigger->AddComponent<Hider>();
    Place(10);
    Run();
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(triggerLog->others.size(), 1u);
    EXPECT_TRUE(bodyLog->others.empty()) << "a hidden object hears nothing";
}

} // namespace
