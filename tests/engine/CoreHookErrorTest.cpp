/*
 * Makes one lifecycle hook after another throw and checks that the world logs it with the object's
 * path and the hook's name, then carries on. Each case runs the same script of adding, two frames,
 * switching off and on, and destroying, in a fresh world. Two counters, one on another object and
 * one beside the thrower, show that nobody else missed an update.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Thrower : Component {
    ENGINE_COMPONENT(Thrower)
    explicit Thrower(std::string hook) : failIn(std::move(hook)) {}
    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void FixedUpdate() override { Fail("FixedUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void Fail(const std::string& hook) {
        if (hook == failIn) throw std::runtime_error("boom in " + hook);
    }
    // Set in the constructor because Awake already runs inside AddComponent; a later assignment
    // would be too late for it.
    std::string failIn;
};

struct Counter : Component {
    void Update() override { ++updates; }
    int updates = 0;
};

TEST(CoreHookError, ThrowingHookIsLoggedWithPathAndHookAndTheFrameGoesOn) {
    struct Case {
        const char* hook;
        int times; // over two frames, one deactivation and a destroy
    };
    // OnEnable fires on adding and on switching back on, OnDisable on switching off and on
    // destruction. Awake and Start count once: a hook that threw is not tried again.
    const Case cases[] = {{"Awake", 1},       {"OnEnable", 2},  {"Start", 1},    {"Update", 2},
                          {"FixedUpdate", 1}, {"OnDisable", 2}, {"OnDestroy", 1}};
    for (const auto& [hook, times] : cases) {
        SCOPED_TRACE(hook);
        LogCapture log;
        World world;
        // The inner call runs first and makes the parent, which gives the path "Root/Bad" expected
        // in the log.
        GameObject* bad = world.CreateObject("Bad", world.CreateObject("Root"));
        bad->AddComponent<Thrower>(hook);
        auto* before = world.CreateObject("Before")->AddComponent<Counter>();
        auto* sameObject = bad->AddComponent<Counter>();
        world.Frame(1 / 60.f);
        world.Frame(1 / 60.f); // one fixed step falls in these two frames
        bad->SetActive(false);
        bad->SetActive(true);
        world.DestroyImmediate(bad);

        EXPECT_EQ(log.Count(LogLevel::Error, "Root/Bad Thrower." + std::string(hook) + ": boom in " + hook), times);
        // No line besides the expected errors, so a failing hook sets off no further messages.
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(times));
        EXPECT_EQ(before->updates, 2);
        // Its object is already destroyed here, but the memory is released only by a later Frame;
        // running one before this line would leave the pointer dangling.
        EXPECT_EQ(sameObject->updates, 2);
    }
}

} // namespace
