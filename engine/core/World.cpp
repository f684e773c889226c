#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

World* current = nullptr;

void LogHookError(const GameObject* owner, std::string_view typeName, std::string_view hook, const char* what) {
    std::string line = "Exception in " + (owner ? owner->Path() : std::string("<none>")) + " ";
    if (!typeName.empty()) line.append(typeName).append(".");
    line.append(hook);
    if (what) line.append(": ").append(what);
    Log::Error(line);
}

// The per-frame path: no std::function and no message unless something is thrown.
template <class Call>
void RunHook(const Component& component, std::string_view hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogHookError(component.gameObject(), component.TypeName(), hook, e.what());
    } catch (...) {
        LogHookError(component.gameObject(), component.TypeName(), hook, nullptr);
    }
}

// Hooks may change the list being walked, so the walk goes over a copy. The copies sit on a stack
// the world keeps, so walking allocates nothing once it has grown; nested walks push above.
template <class T>
class StackCopy {
public:
    StackCopy(std::vector<T*>& stack, const std::vector<T*>& from) : stack_(stack), begin_(stack.size()) {
        stack_.insert(stack_.end(), from.begin(), from.end());
        end_ = stack_.size();
    }
    ~StackCopy() { stack_.resize(begin_); }
    StackCopy(const StackCopy&) = delete;
    StackCopy& operator=(const StackCopy&) = delete;

    size_t size() const { return end_ - begin_; }
    T* operator[](size_t i) const { return stack_[begin_ + i]; }

private:
    std::vector<T*>& stack_;
    size_t begin_, end_;
};

// The timed call of that owner and name, in a list of them.
template <class Calls>
auto FindCall(Calls& calls, SlotRef owner, const std::string& name) {
    return std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.owner == owner && c.name == name; });
}

} // namespace

World::World() {
    assert(!current && "one world at a time");
    current = this;
    Time::Reset();
}

World::~World() {
    // Tear down without running game hooks: the process (or the test) is ending. Routine frames
    // go first, from a list of their own, since their locals may still reach into the world;
    // then the other work that may point at objects, then the objects.
    auto routines = std::move(routines_);
    routines.clear();
    calls_.clear();
    systems_.clear();
    indexes_.clear();
    roots_.clear();
    freed_.clear();
    slots_.Clear();
    current = nullptr;
}

World* World::Current() { return current; }

std::size_t detail::NextTypeKey() {
    static std::size_t next = 0;
    return next++;
}

void World::Guard(const GameObject* owner, std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogHookError(owner, {}, what, e.what());
    } catch (...) {
        LogHookError(owner, {}, what, nullptr);
    }
}

Component* World::LiveComponent(SlotRef ref) const {
    const SlotTable::Slot* slot = slots_.Find(ref);
    return slot ? slot->component.get() : nullptr;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    assert((!parent || !parent->destroyed_) && "no children for a destroyed object");
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    object->slot_ = slots_.Add(std::move(owned));
    object->id_ = RegisterObject(*object);
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(object);
    ++hierarchyVersion_;
    if (awakeningDepth_ > 0) pendingWake_.emplace_back(object);
    else object->awoken_ = true;
    return object;
}

int World::RegisterObject(GameObject& object) {
    const int id = nextId_++;
    objectsById_[id] = &object;
    return id;
}

void World::UnregisterObject(GameObject& object) { objectsById_.erase(object.id_); }

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name != head) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::FindById(int id) const {
    auto it = objectsById_.find(id);
    return it == objectsById_.end() ? nullptr : it->second;
}

World::AwakeningScope::AwakeningScope(World& world) : world_(world) { ++world_.awakeningDepth_; }

World::AwakeningScope::~AwakeningScope() {
    if (--world_.awakeningDepth_ > 0) return;
    // Creation order is parent first. Objects made by hooks while waking wake as they are made.
    auto pending = std::exchange(world_.pendingWake_, {});
    for (const Handle<GameObject>& handle : pending) {
        if (!handle) continue;
        GameObject* object = handle.Get();
        object->awoken_ = true;
        if (object->ActiveInHierarchy()) world_.WakeObject(*object);
    }
}

void World::OnComponentAttached(Component& component) {
    GameObject& owner = *component.owner_;
    if (awakeningDepth_ > 0) {
        // A new object is already listed; a live one must be listed, or the component never wakes.
        if (owner.awoken_) pendingWake_.emplace_back(&owner);
        return;
    }
    if (!owner.awoken_ || !owner.ActiveInHierarchy()) return;
    MarkAwoken(component);
    RunHook(component, "Awake", [&] { component.Awake(); });
    // Awake may have deactivated the object: then OnEnable waits for the next activation.
    if (component.enabled_ && !component.IsDestroyed() && owner.ActiveInHierarchy()) EnableComponent(component);
}

// Only woken components can start; until then they cost the frame nothing.
void World::MarkAwoken(Component& component) {
    component.awoken_ = true;
    unstarted_.push_back(&component);
}

// Wakes the components of one object, not its children: they wake in their own turn or by
// Activate. A hook that deactivates the object leaves the rest for its next activation.
void World::WakeObject(GameObject& object) {
    const StackCopy components(componentWalks_, object.components_);
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!object.ActiveInHierarchy()) return;
        if (c->destroyed_ || c->awoken_) continue;
        MarkAwoken(*c);
        RunHook(*c, "Awake", [&] { c->Awake(); });
        if (c->enabled_ && !c->destroyed_ && object.ActiveInHierarchy()) EnableComponent(*c);
    }
}

void World::Activate(GameObject& object) {
    if (object.destroyed_ || !object.ActiveInHierarchy()) return;
    if (object.awoken_) {
        const StackCopy components(componentWalks_, object.components_);
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if (!object.ActiveInHierarchy()) return;
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                MarkAwoken(*c);
                RunHook(*c, "Awake", [&] { c->Awake(); });
            }
            if (c->enabled_ && !c->destroyed_ && object.ActiveInHierarchy()) EnableComponent(*c);
        }
    }
    const StackCopy children(objectWalks_, object.children_);
    for (size_t i = 0; i < children.size(); ++i)
        if (GameObject* child = children[i]; child->activeSelf_ && child->parent_ == &object) Activate(*child);
}

// Exit runs in reverse of entry: children before their parent.
void World::Deactivate(GameObject& object) {
    {
        const StackCopy children(objectWalks_, object.children_);
        for (size_t i = 0; i < children.size(); ++i)
            if (GameObject* child = children[i]; child->activeSelf_ && child->parent_ == &object) Deactivate(*child);
    }
    const StackCopy components(componentWalks_, object.components_);
    for (size_t i = 0; i < components.size(); ++i) {
        DisableComponent(*components[i]);
        StopRoutines(*components[i]);
    }
}

void World::EnableComponent(Component& component) {
    if (component.live_) return;
    component.live_ = true;
    RunHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::DisableComponent(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    RunHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentDestroyQueue_.emplace_back(component);
}

// A hook may destroy again what is being destroyed; that call does nothing.
void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_ || object->destroying_) return;
    if (object->ActiveInHierarchy()) Deactivate(*object);
    DestroyTree(*object);
    std::erase(object->parent_ ? object->parent_->children_ : roots_, object);
    object->parent_ = nullptr;
    ++activeVersion_;
}

// Exit runs in reverse: children before their parent. Every slot of the tree is freed, so its
// handles are empty from here on; the memory waits in freed_.
void World::DestroyTree(GameObject& object) {
    if (object.destroyed_ || object.destroying_) return; // a hook in the tree got to it first
    object.destroying_ = true;
    auto children = object.children_;
    for (GameObject* child : children) DestroyTree(*child);
    auto components = object.components_;
    for (Component* c : components) DestroyComponentNow(*c);
    object.destroyed_ = true;
    ++hierarchyVersion_;
    ++activeVersion_;
    UnregisterObject(object);
    freed_.push_back(slots_.Free(object.slot_));
}

void World::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    DisableComponent(*component);
    DestroyComponentNow(*component);
    std::erase(component->owner_->components_, component);
}

void World::DestroyComponentNow(Component& component) {
    if (component.destroyed_ || component.destroying_) return;
    component.destroying_ = true;
    StopRoutines(component);
    if (component.awoken_) RunHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.destroyed_ = true;
    componentsDestroyed_ = true;
    ++hierarchyVersion_;
    freed_.push_back(slots_.Free(component.slot_));
}

void World::ScheduleCall(Component& owner, const std::string& name, double due, std::function<void()> call) {
    if (owner.IsDestroyed()) return; // it would never run
    auto it = FindCall(calls_, owner.slot_, name);
    if (it == calls_.end()) {
        calls_.push_back({owner.slot_, name, due, nextCallOrder_++, std::move(call)});
        return;
    }
    it->due = due;
    it->order = nextCallOrder_++;
    it->call = std::move(call);
}

void World::CancelCall(const Component& owner, const std::string& name) {
    if (auto it = FindCall(calls_, owner.slot_, name); it != calls_.end()) calls_.erase(it);
}

bool World::HasCall(const Component& owner, const std::string& name) const {
    return !owner.IsDestroyed() && FindCall(calls_, owner.slot_, name) != calls_.end();
}

void World::StartRoutine(Component& owner, const std::string& name, Routine routine, std::shared_ptr<void> keepAlive) {
    if (!routine.Valid() || owner.IsDestroyed()) return;
    // Deactivation ends routines, so an inactive object never has one.
    if (!owner.owner_->ActiveInHierarchy()) {
        Log::Warning("Routine '" + name + "' not started: " + owner.owner_->Path() + " is inactive");
        return;
    }
    if (!name.empty()) StopRoutine(owner, name);
    routines_.push_back(std::make_unique<RunningRoutine>(RunningRoutine{owner.slot_, name, std::move(keepAlive), std::move(routine)}));
    RunningRoutine* entry = routines_.back().get(); // stays put while the list grows
    ResumeRoutine(owner, *entry);
}

void World::ResumeRoutine(const Component& owner, RunningRoutine& entry) {
    try {
        entry.routine.Resume();
    } catch (const std::exception& e) {
        LogHookError(owner.owner_, {}, "routine " + entry.name, e.what());
    } catch (...) {
        LogHookError(owner.owner_, {}, "routine " + entry.name, nullptr);
    }
    if (entry.routine.Done()) entry.stopped = true;
}

void World::StopRoutine(const Component& owner, const std::string& name) {
    if (name.empty()) return; // unnamed routines end only with their owner or StopAllRoutines
    for (auto& r : routines_)
        if (r->owner == owner.slot_ && r->name == name) r->stopped = true;
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == owner.slot_) r->stopped = true;
}

bool World::HasRoutine(const Component& owner, const std::string& name) const {
    if (owner.IsDestroyed()) return false;
    for (auto& r : routines_)
        if (!r->stopped && r->owner == owner.slot_ && r->name == name) return true;
    return false;
}

void World::Frame(float realDelta) {
    // A hitch or a return from the background must not jump the game.
    realDelta = std::clamp(realDelta, 0.0f, pacing_.longestStep);
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    Time::unscaledTime += realDelta;
    Time::deltaTime = realDelta * Time::timeScale;
    Time::time += Time::deltaTime;

    // What woke before this frame starts ahead of the input, so a screen shown last frame (and
    // drawn there) answers a tap now. Whatever is made from here on starts next frame.
    RunStarts(unstarted_.size());
    if (onInput) Guard(nullptr, "input", onInput);
    RunUpdates();
    RunRoutines();
    // By index: a system's step may make the world's first system of another kind.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Step(Time::deltaTime, Time::unscaledDeltaTime);
    RunTimedCalls();
    RunFixedSteps(Time::deltaTime);
    FlushDestroyed();
    if (onRender) Guard(nullptr, "render", onRender);
    ReleaseDestroyed();
}

// Components woken during the frame are past `count`, the end of the list as it stood. A started
// one moves to the ticking list, which it leaves once it turns out to need neither Update nor
// FixedUpdate. A component that a Start wakes is past `count` too: it starts next frame.
void World::RunStarts(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        ticking_.push_back(c);
        startedAny_ = true;
        RunHook(*c, "Start", [&] { c->Start(); });
    }
}

void World::RunUpdates() {
    const size_t ticking = ticking_.size();
    for (size_t i = 0; i < ticking; ++i) {
        Component* c = ticking_[i];
        if (c->skipsUpdate_ || c->asleep_ || !c->IsActiveAndEnabled()) continue;
        RunHook(*c, "Update", [&] { c->Update(); });
        idleTickers_ = idleTickers_ || (c->skipsUpdate_ && c->skipsFixedUpdate_);
    }
}

void World::RunRoutines() {
    const size_t count = routines_.size(); // routines started now ran up to their first wait already
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine* r = routines_[i].get();
        if (r->stopped) continue;
        Component* owner = LiveComponent(r->owner);
        if (!owner || owner->IsDestroyed()) {
            r->stopped = true;
            continue;
        }
        if (r->routine.Ready(Time::frameCount, Time::time, Time::unscaledTime)) ResumeRoutine(*owner, *r);
    }
    FreeEndedRoutines();
}

// Freeing a routine's frame runs its locals' destructors, which may start or stop routines:
// take the ended ones out of the list first.
void World::FreeEndedRoutines() {
    std::vector<std::unique_ptr<RunningRoutine>> ended;
    for (auto& r : routines_)
        if (r->stopped) ended.push_back(std::move(r));
    std::erase(routines_, nullptr);
}

void World::RunTimedCalls() {
    dueCalls_.clear();
    std::erase_if(calls_, [this](const TimedCall& c) { // their owners are gone
        const Component* owner = LiveComponent(c.owner);
        return !owner || owner->IsDestroyed();
    });
    for (const TimedCall& c : calls_)
        if (c.due <= Time::time) dueCalls_.push_back({c.due, c.order});
    if (dueCalls_.empty()) return;
    std::sort(dueCalls_.begin(), dueCalls_.end(),
              [](const DueCall& a, const DueCall& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    // Each runs only if an earlier call did not cancel or replace it (a replaced call has a new
    // order); what they schedule waits a frame.
    for (const DueCall& d : dueCalls_) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const TimedCall& c) { return c.order == d.order; });
        if (it == calls_.end()) continue;
        Component* owner = LiveComponent(it->owner);
        std::function<void()> call = std::move(it->call);
        const std::string name = std::move(it->name);
        calls_.erase(it);
        if (!owner || owner->IsDestroyed()) continue;
        ++callsRun_;
        Guard(owner->owner_, "timed call " + name, call);
    }
}

void World::RunFixedSteps(float scaledDelta) {
    fixedAccumulator_ += scaledDelta;
    const float frameDelta = Time::deltaTime;
    const int mostSteps = pacing_.MostPhysicsSteps(Time::fixedDeltaTime);
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < mostSteps) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::deltaTime = Time::fixedDeltaTime;
        const size_t count = ticking_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = ticking_[i];
            if (c->skipsFixedUpdate_ || c->asleep_ || !c->IsActiveAndEnabled()) continue;
            RunHook(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
            idleTickers_ = idleTickers_ || (c->skipsUpdate_ && c->skipsFixedUpdate_);
        }
        if (onFixedStep) Guard(nullptr, "fixed step", onFixedStep);
    }
    // Still behind after the most steps one frame may take: drop the backlog rather than spiral.
    if (fixedAccumulator_ >= Time::fixedDeltaTime) fixedAccumulator_ = 0.0;
    Time::deltaTime = frameDelta;
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; those go in the same flush.
    for (int round = 0; round < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const Handle<Component>& c : components)
            if (c) DestroyImmediate(c.Get());
        for (const Handle<GameObject>& o : objects)
            if (o) DestroyImmediate(o.Get());
    }
}

// Last thing before the destroyed are deleted: nothing may point at what that frees.
void World::SweepComponents() {
    const bool destroyed = std::exchange(componentsDestroyed_, false);
    if (destroyed || std::exchange(startedAny_, false))
        std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->IsDestroyed(); });
    if (destroyed || std::exchange(idleTickers_, false))
        std::erase_if(ticking_, [](const Component* c) { return c->IsDestroyed() || (c->skipsUpdate_ && c->skipsFixedUpdate_); });
}

// The work a destroyed component owned ends before its memory goes: routine frames (whose locals
// may point into it), timed calls and the systems' work, whose captures may too. Letting go may
// destroy more (a local's destructor), so this repeats until nothing new is destroyed.
void World::ReleaseDestroyed() {
    SweepComponents();
    for (int round = 0; round < 8 && !freed_.empty(); ++round) {
        FreeEndedRoutines(); // a destroyed owner's were stopped as it went
        std::erase_if(calls_, [this](const TimedCall& c) { return !LiveComponent(c.owner); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ForgetDestroyed();
        SweepComponents();
        auto freed = std::move(freed_);
        freed_.clear();
        for (auto& slot : freed) slot.component.reset(); // a component may still look at its object
        freed.clear();
    }
}

} // namespace engine
