// Cost of one World::Frame with many objects, timed calls and tweens. One iteration is one
// frame of 1/60 s, so the reported time is the time per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

struct Drifter : Component {
    ENGINE_COMPONENT(Drifter)
    void Update() override { transform().localPosition.x += Time::deltaTime; }
};

// Reschedules itself every frame, the way a polling timer does.
struct Ticker : Component {
    ENGINE_COMPONENT(Ticker)
    void Tick() {
        Invoke("tick", 0.0f, [this] { Tick(); });
    }
};

// A tree a few levels deep, each node with eight children at most, built breadth first.
std::vector<GameObject*> BuildTree(World& world, int count) {
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* parent = i == 0 ? nullptr : objects[static_cast<size_t>((i - 1) / 8)];
        objects.push_back(world.CreateObject("Node", parent));
    }
    return objects;
}

void AddUpdaters(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) o->AddComponent<Drifter>();
}

void AddTickers(World& world, int count) {
    GameObject* holder = world.CreateObject("Tickers");
    for (int i = 0; i < count; ++i) holder->AddComponent<Ticker>()->Tick();
}

void AddTweens(World& world, int count) {
    GameObject* parent = world.CreateObject("Tweened");
    Component& owner = *parent->AddComponent<Component>();
    for (int i = 0; i < count; ++i) Tweens::MoveLocal(owner, world.CreateObject("Mover", parent), {100, 0, 0}, 1e6f);
}

void RunFrames(benchmark::State& state, World& world) {
    world.Frame(kFrame); // starts everything
    for (auto _ : state) world.Frame(kFrame);
}

void BM_FrameObjects(benchmark::State& state) {
    World world;
    AddUpdaters(BuildTree(world, static_cast<int>(state.range(0))));
    RunFrames(state, world);
}
BENCHMARK(BM_FrameObjects)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_FrameTimedCalls(benchmark::State& state) {
    World world;
    AddTickers(world, static_cast<int>(state.range(0)));
    RunFrames(state, world);
}
BENCHMARK(BM_FrameTimedCalls)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_FrameTweens(benchmark::State& state) {
    World world;
    AddTweens(world, static_cast<int>(state.range(0)));
    RunFrames(state, world);
}
BENCHMARK(BM_FrameTweens)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The three together: objects, calls, tweens.
void BM_FrameMixed(benchmark::State& state) {
    World world;
    const int objects = static_cast<int>(state.range(0));
    const int calls = static_cast<int>(state.range(1));
    AddUpdaters(BuildTree(world, objects));
    AddTickers(world, calls);
    AddTweens(world, calls);
    RunFrames(state, world);
}
BENCHMARK(BM_FrameMixed)->Args({2000, 1000})->Args({8000, 4000})->Unit(benchmark::kMicrosecond);

} // namespace
