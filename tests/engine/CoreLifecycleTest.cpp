/*
 * Records the hooks of Probe components as text and compares the sequence after each step. It
 * covers waking, starting, enabling, nested activation, deferred and immediate destruction, and
 * the number of fixed steps for a given time scale. Probes write to a shared list that Take()
 * empties, so each expectation sees only what happened since the previous one. Hooks on adding run
 * inside AddComponent unless an AwakeningScope holds them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;
constexpr float kFrame = 1 / 60.f;

// Writes "<object>.<hook>" for every hook but FixedUpdate, which it counts.
struct Probe : Component {
    ENGINE_COMPONENT(Probe)
    explicit Probe(Events& sink) : events(sink) {}
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { events.push_back(gameObject()->name + "." + hook); }

    Events& events;
    std::function<void()> onAwake;
    std::function<void()> onUpdate;
    int fixedUpdates = 0;
};

class CoreLifecycle : public testing::Test {
protected:
    // By the time this returns the probe has usually had Awake and OnEnable, so an onAwake set on
    // the result would come too late; the test that needs one uses an AwakeningScope.
    Probe* Make(const std::string& name, GameObject* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<Probe>(events);
    }
    // Hands over the list and leaves an empty one behind.
    Events Take() { return std::exchange(events, {}); }

    World world;
    Events events;
};

TEST_F(CoreLifecycle, AwakeAndEnableAtCreationStartOnceBeforeTheFirstUpdate) {
    Make("A");
    EXPECT_EQ(Take(), (Events{"A.Awake", "A.OnEnable"}));
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Events{"A.Start", "A.Update"}));
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Events{"A.Update"}));
}

TEST_F(CoreLifecycle, ObjectsCreatedDuringAFrameStartNextFrame) {
    Probe* spawner = Make("Spawner");
    spawner->onUpdate = [&] {
        // The lookup keeps this to a single object; without it every Update would make another.
        if (!world.Find("Spawned")) Make("Spawned");
    };
    world.onInput = [&] {
        if (!world.Find("Tapped")) Make("Tapped");
    };
    Take();
    world.Frame(kFrame);
    // What woke before the frame starts ahead of the input, so a tap meets a started screen.
    EXPECT_EQ(Take(),
              (Events{"Spawner.Start", "Tapped.Awake", "Tapped.OnEnable", "Spawner.Update", "Spawned.Awake", "Spawned.OnEnable"}));
    // Both newcomers missed the first frame's Update, even Tapped, which was made before that
    // stage began. They now follow in the order they woke.
    world.Frame(kFrame);
    EXPECT_EQ(Take(),
              (Events{"Tapped.Start", "Spawned.Start", "Spawner.Update", "Tapped.Update", "Spawned.Update"})); // every Start first
}

TEST_F(CoreLifecycle, ActivationOfAnAncestorEnablesAndDisablesDescendants) {
    Probe* parent = Make("P");
    Make("C", parent->gameObject());
    Probe* off = Make("Off", parent->gameObject());
    // Switched off by its own flag, so none of the parent's changes below reach it and it never
    // appears in the lists.
    off->gameObject()->SetActive(false);
    Take();

    parent->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (Events{"C.OnDisable", "P.OnDisable"})); // exit: children first
    world.Frame(kFrame);
    EXPECT_EQ(Take(), Events{});
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Events{"P.OnEnable", "C.OnEnable"}));
    world.Frame(kFrame);
    // Start had not run before the switch-off, so it is still due and comes in the first frame
    // after the return.
    EXPECT_EQ(Take(), (Events{"P.Start", "C.Start", "P.Update", "C.Update"}));

    // Disabling a component stops that component alone; its object stays active, and so does the
    // child.
    parent->SetEnabled(false);
    world.Frame(kFrame);
    EXPECT_EQ(Take(), (Events{"P.OnDisable", "C.Update"}));
}

TEST_F(CoreLifecycle, AwakeWaitsForTheFirstActivation) {
    GameObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("C", parent);
    child->AddComponent<Probe>(events);
    world.Frame(kFrame);
    EXPECT_EQ(Take(), Events{});

    parent->SetActive(true);
    // The component was added under an inactive parent, so waking was put off until now. The
    // second activation brings OnEnable without another Awake.
    EXPECT_EQ(Take(), (Events{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(CoreLifecycle, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    struct Hider : Component {
        void Awake() override { gameObject()->SetActive(false); }
        void OnEnable() override { ++enables; }
        int enables = 0;
    };
    auto* hider = world.CreateObject("H")->AddComponent<Hider>();
    // Awake switched the object off before enabling was due, so OnEnable is left out until the
    // object is really activated.
    EXPECT_EQ(hider->enables, 0);
    hider->gameObject()->SetActive(true);
    EXPECT_EQ(hider->enables, 1);

    GameObject* c = world.CreateObject("C");
    {
        World::AwakeningScope scope(world);
        // The scope delays Awake to its closing brace, which leaves time to set onAwake after
        // AddComponent has returned.
        c->AddComponent<Probe>(events)->onAwake = [c] { c->SetActive(false); };
        c->AddComponent<Probe>(events);
    }
    EXPECT_EQ(Take(), (Events{"C.Awake"})); // the second wakes when the object is next active
    c->SetActive(true);
    // The first probe has been awake already and only gets enabled; the second goes through both
    // hooks now.
    EXPECT_EQ(Take(), (Events{"C.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(CoreLifecycle, AwakeningScopeWakesNewTreesParentFirstAndComponentsAddedToLiveObjects) {
    GameObject* existing = world.CreateObject("E");
    {
        World::AwakeningScope scope(world);
        GameObject* parent = world.CreateObject("P");
        // The child gets its probe before the parent does, yet P must wake first: position in the
        // tree decides, not the order of adding.
        world.CreateObject("C", parent)->AddComponent<Probe>(events);
        parent->AddComponent<Probe>(events);
        existing->AddComponent<Probe>(events);
        // Looks at the list without emptying it: nothing may wake while the scope is open.
        EXPECT_EQ(events, Events{});
    }
    EXPECT_EQ(Take(), (Events{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "E.Awake", "E.OnEnable"}));
    world.Frame(kFrame);
    // Start and Update follow the order things woke in.
    EXPECT_EQ(Take(), (Events{"P.Start", "C.Start", "E.Start", "P.Update", "C.Update", "E.Update"}));
}

TEST_F(CoreLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Probe* doomed = Make("Doomed");
    Make("Child", doomed->gameObject());
    Probe* killer = Make("Killer");
    Handle<GameObject> handle(doomed->gameObject());
    killer->onUpdate = [&] {
        world.Destroy(doomed->gameObject());
        // The request only marks the object. Until the frame ends its handle holds, it can be
        // found by path, and its children are still attached.
        EXPECT_TRUE(handle);
        EXPECT_TRUE(doomed->gameObject()->IsDestroyPending());
        EXPECT_EQ(world.Find("Doomed/Child"), doomed->gameObject()->Child(0));
    };
    world.Frame(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    Events e = Take();
    // Only the last four entries matter; waking, starting and updating come before them. The whole
    // branch is disabled before its first OnDestroy, children ahead of parents in both rounds.
    const Events exit(e.end() - 4, e.end());
    EXPECT_EQ(exit, (Events{"Child.OnDisable", "Doomed.OnDisable", "Child.OnDestroy", "Doomed.OnDestroy"}));
}

TEST_F(CoreLifecycle, DestroyImmediateRunsExitHooksChildrenFirstAtOnce) {
    Probe* parent = Make("P");
    Probe* child = Make("C", parent->gameObject());
    Make("G", child->gameObject());
    Take();
    world.DestroyImmediate(parent->gameObject());
    EXPECT_EQ(Take(), (Events{"G.OnDisable", "C.OnDisable", "P.OnDisable", "G.OnDestroy", "C.OnDestroy", "P.OnDestroy"}));
    // No frame has run since the call, so the objects are gone from the count at once.
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(CoreLifecycle, DestroyingAComponentLeavesItsObject) {
    Probe* first = Make("A");
    auto* second = first->gameObject()->AddComponent<Probe>(events);
    Handle<Probe> handle(first);
    world.Destroy(first);
    EXPECT_TRUE(handle);
    world.Frame(kFrame);
    EXPECT_FALSE(handle);
    // With the first probe gone, the lookup finds the next one of that type on the same object.
    EXPECT_EQ(second->gameObject()->GetComponent<Probe>(), second);

    world.DestroyImmediate(second);
    EXPECT_EQ(second->gameObject()->GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(second->gameObject()->IsDestroyed());
}

TEST(CoreFixedStep, FixedUpdateRunsOncePerFixedStepOfScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int fixedUpdates;
    };
    // The fixed step is 1/50 s. 60 frames of 1/60 s make 1 s and 50 steps, at half scale 0.5 s and
    // 25, and 30 frames at double scale make 1 s and 50 again. 600 frames must give exactly 500,
    // so rounding may not add or lose a step over time.
    for (const Case& c : {Case{1, 60, 50}, Case{1, 600, 500}, Case{0.5f, 60, 25}, Case{2, 30, 50}, Case{0, 60, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " frames " << c.frames);
        World local;
        Events ignored;
        auto* probe = local.CreateObject("A")->AddComponent<Probe>(ignored);
        local.Frame(0); // starts it, no time passes
        // Time is shared by all worlds, so each case sets its own scale, after the frame that
        // starts the probe and before the ones that count.
        Time::timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) local.Frame(kFrame);
        EXPECT_EQ(probe->fixedUpdates, c.fixedUpdates);
    }
}

} // namespace
