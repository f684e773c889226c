// Cost of reaching a target through a handle, the way components reach one another every frame.
// One iteration dereferences every handle of a set spread over a tree of live objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Marker : Component {
    ENGINE_COMPONENT(Marker)
    int value = 1;
};

void HandleLookup(benchmark::State& state) {
    World world;
    std::vector<Handle<Marker>> handles;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) handles.emplace_back(world.CreateObject("Marked")->AddComponent<Marker>());
    for (auto _ : state) {
        int sum = 0;
        for (const Handle<Marker>& h : handles)
            if (h) sum += h->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HandleLookup)->Arg(1000);

// Asking after a destroyed target: the check every holder makes before reaching through.
void HandleLookupDead(benchmark::State& state) {
    World world;
    std::vector<Handle<GameObject>> handles;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = world.CreateObject("Gone");
        handles.emplace_back(object);
        world.DestroyImmediate(object);
    }
    for (auto _ : state) {
        int alive = 0;
        for (const Handle<GameObject>& h : handles) alive += h.IsAlive() ? 1 : 0;
        benchmark::DoNotOptimize(alive);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HandleLookupDead)->Arg(1000);

} // namespace
