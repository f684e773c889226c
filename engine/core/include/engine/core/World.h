#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Slots.h"

namespace engine {

class Component;
class GameObject;

// Work a higher layer steps once a frame, after routines and before timed calls (the tweens),
// so that the frame needs no type of the layers above it.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Step(float gameDelta, float realDelta) = 0;
    // Lets go of work whose owning component is gone, callbacks and captures included; the world
    // asks before it deletes destroyed components, so nothing it held can run on freed memory.
    virtual void ForgetDestroyed() {}
};

// Owns the scene and runs the frame. One world exists at a time; World::Current() reaches it.
//
// Who owns what:
// | what                      | owner                          | others hold               | ends                              |
// | ------------------------- | ------------------------------ | ------------------------- | --------------------------------- |
// | objects, components       | the world's slot table         | Handle; a raw pointer for | slot freed at destroy; memory at  |
// |                           |                                | the current frame only    | the frame's end, after the below  |
// | sibling, component lists  | nobody: raw pointers, in order | -                         | with their object                 |
// | routines: frames and the  | the world, by owner and name   | the owner asks by name    | stopped at destroy; frames freed  |
// | lambdas that made them    |                                |                           | before the owner's memory         |
// | timed calls               | the world, by owner and name   | the owner asks by name    | with the owner, before its memory |
// | tweens, their callbacks   | TweenRunner, a world system    | TweenPtr, to kill or ask  | with the owner or the target      |
// | per-type sets (bodies...) | the world, one ComponentIndex  | -                         | a destroyed member drops out      |
// | signal listeners          | the signal                     | the Connection, if scoped | with the Connection or the signal |
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Creates an active object; its components wake as they are added (see AwakeningScope).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame; until then it still exists.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Gone at once: hooks run, it leaves the hierarchy, handles to it are empty; its memory goes
    // at the end of the frame, once its routines, timed calls and tweens have let go of it.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    // "Root/Child/Grandchild" by exact names.
    GameObject* Find(std::string_view path) const;
    GameObject* FindById(int id) const;

    // While a scope lives, added components do not wake; at its end every object created in it
    // wakes parent first. Scene loading and cloning build whole trees this way.
    class AwakeningScope {
    public:
        explicit AwakeningScope(World& world);
        ~AwakeningScope();
        AwakeningScope(const AwakeningScope&) = delete;
        AwakeningScope& operator=(const AwakeningScope&) = delete;

    private:
        World& world_;
    };

    // Frame hooks around the fixed order of one frame (see Frame).
    std::function<void()> onInput;     // platform events and taps
    std::function<void()> onFixedStep; // physics: trigger entries
    std::function<void()> onRender;

    // One frame of realDelta seconds (clamped to 0..the pacing's longest step): Start of what
    // woke before it, input, Update, routines, systems (tweens), timed calls, fixed steps,
    // destroy flush, render. What is made during it starts next frame.
    void Frame(float realDelta);
    // The clamp and the physics steps a frame may take; the frame driver sets its platform's.
    void SetPacing(const FramePacing& pacing) { pacing_ = pacing; }
    const FramePacing& Pacing() const { return pacing_; }

    // The world's one system of type T, made on first use and stepped each frame from then on.
    template <class T>
    T& System() {
        WorldSystem*& found = KeyedSlot(systemsByType_, detail::TypeKey<T>());
        if (!found) found = systems_.emplace_back(std::make_unique<T>()).get();
        return *static_cast<T*>(found);
    }

    // The world's set of components of kind T (bodies, cameras, canvases), made on first use.
    template <class T>
    ComponentIndex<T>& Index() {
        auto& found = KeyedSlot(indexes_, detail::TypeKey<T>());
        if (!found) found = std::make_unique<ComponentIndex<T>>();
        return static_cast<ComponentIndex<T>&>(*found);
    }

    // Runs a callback, logging (not propagating) what it throws, with the owner and its name.
    static void Guard(const GameObject* owner, std::string_view what, const std::function<void()>& call);

    // Timed calls and routines (reached through Component).
    void ScheduleCall(Component& owner, const std::string& name, double due, std::function<void()> call);
    void CancelCall(const Component& owner, const std::string& name);
    bool HasCall(const Component& owner, const std::string& name) const;
    // How many timed calls have run in this world: a frame that ran one had an event.
    std::uint64_t CallsRun() const { return callsRun_; }
    // keepAlive outlives the routine's frame: what made the routine, when the frame points into it.
    void StartRoutine(Component& owner, const std::string& name, Routine routine, std::shared_ptr<void> keepAlive = nullptr);
    void StopRoutine(const Component& owner, const std::string& name);
    void StopRoutines(const Component& owner);
    bool HasRoutine(const Component& owner, const std::string& name) const;

    int ObjectCount() const { return static_cast<int>(objectsById_.size()); }
    // Changes whenever an object or a component is added or destroyed, or an object changes
    // parent or its place among its siblings: a lookup over the hierarchy can be kept until it
    // changes.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class Component;

    // A timed call, named by its owner and its name; the owner's slot tells a live owner from a
    // freed one that had the same address. The few a scene has live in one flat list.
    struct TimedCall {
        SlotRef owner;
        std::string name;
        double due;
        std::uint64_t order; // ties between equal due times go to the earlier scheduled
        std::function<void()> call;
    };
    struct DueCall {
        double due;
        std::uint64_t order;
    };
    struct RunningRoutine {
        SlotRef owner;
        std::string name;
        std::shared_ptr<void> keepAlive; // declared before routine, so freed after its frame
        Routine routine;
        bool stopped = false;
    };

    template <class P>
    static P& KeyedSlot(std::vector<P>& table, std::size_t key) {
        if (table.size() <= key) table.resize(key + 1);
        return table[key];
    }
    Component* LiveComponent(SlotRef ref) const;

    int RegisterObject(GameObject& object);
    void UnregisterObject(GameObject& object);
    void OnComponentAttached(Component& component);
    void WakeObject(GameObject& object);
    void Activate(GameObject& object);   // became active in hierarchy
    void Deactivate(GameObject& object); // became inactive in hierarchy
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(Component& component);

    void ResumeRoutine(const Component& owner, RunningRoutine& entry);
    void RunStarts(size_t count);
    void RunUpdates();
    void RunRoutines();
    void RunTimedCalls();
    void RunFixedSteps(float scaledDelta);
    void FlushDestroyed();
    void SweepComponents();
    void FreeEndedRoutines();
    void ReleaseDestroyed();
    void MarkAwoken(Component& component);

    // Declared first, so it is the last member to go: everything below may point into it.
    SlotTable slots_;
    std::vector<SlotTable::Slot> freed_; // destroyed occupants, deleted by ReleaseDestroyed
    std::vector<GameObject*> roots_;
    std::unordered_map<int, GameObject*> objectsById_;
    // Woken components waiting for their Start, in waking order, and started ones that still
    // need Update or FixedUpdate, in starting order. The pointers stay valid: a destroyed
    // component waits in freed_ until its entries are swept, before freed_ is deleted.
    std::vector<Component*> unstarted_;
    std::vector<Component*> ticking_;
    bool startedAny_ = false;  // unstarted_ holds started entries to sweep
    bool idleTickers_ = false; // ticking_ holds entries that need neither hook
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<TimedCall> calls_;
    std::vector<DueCall> dueCalls_; // the frame's due calls, a list kept to spare the allocation
    std::uint64_t nextCallOrder_ = 0;
    std::uint64_t callsRun_ = 0;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<GameObject*> objectWalks_;        // copies of the lists that hooks may change while
    std::vector<Component*> componentWalks_;      // they are walked (a stack: walks nest)
    std::vector<Handle<GameObject>> pendingWake_; // objects to wake when the outer scope ends
    int awakeningDepth_ = 0;
    bool componentsDestroyed_ = false; // components_ holds dead entries to sweep
    int nextId_ = 1;
    std::uint64_t hierarchyVersion_ = 0;
    // Changes whenever an object's active flag, parent or end changes: every object's cached
    // ActiveInHierarchy is then stale.
    std::uint64_t activeVersion_ = 0;
    double fixedAccumulator_ = 0.0;
    FramePacing pacing_;
    std::vector<std::unique_ptr<WorldSystem>> systems_; // in the order they were made, the order they step
    std::vector<WorldSystem*> systemsByType_;
    std::vector<std::unique_ptr<ComponentIndexBase>> indexes_;
};

} // namespace engine
