#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

World* current = nullptr;
constexpr float kMaxFrameStep = 0.25f; // a hitch or a return from the background must not jump the game
constexpr int kMaxFixedStepsPerFrame = 8;

} // namespace

World::World() : tweens_(std::make_unique<TweenRunner>()) {
    assert(!current && "one world at a time");
    current = this;
    Time::Reset();
}

World::~World() {
    // Tear down without running game hooks: the process (or the test) is ending.
    routines_.clear();
    calls_.clear();
    tweens_->KillAll();
    roots_.clear();
    graveyard_.clear();
    current = nullptr;
}

World* World::Current() { return current; }

void World::Guard(const GameObject* owner, std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + (owner ? owner->Path() : std::string("<none>")) + " " + std::string(what) +
                   ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + (owner ? owner->Path() : std::string("<none>")) + " " + std::string(what));
    }
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->id_ = RegisterObject(*object);
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(object);
    if (awakeningDepth_ > 0) unawoken_.push_back(object.get());
    else object->awoken_ = true;
    return object.get();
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
        if (slash == std::string_view::npos) return root.get();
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
    // Creation order is parent first; objects made by hooks during waking join the same list.
    for (size_t i = 0; i < world_.unawoken_.size(); ++i) {
        GameObject* object = world_.unawoken_[i];
        if (object->destroyed_ || object->awoken_) continue;
        object->awoken_ = true;
        if (object->ActiveInHierarchy()) world_.WakeTree(*object);
    }
    world_.unawoken_.clear();
}

void World::OnComponentAttached(Component& component) {
    components_.push_back(component.weak_from_this());
    GameObject& owner = *component.owner_;
    if (awakeningDepth_ > 0 || !owner.awoken_ || !owner.ActiveInHierarchy()) return;
    component.awoken_ = true;
    Guard(&owner, std::string(component.TypeName()) + ".Awake", [&] { component.Awake(); });
    if (component.enabled_ && !component.IsDestroyed()) EnableComponent(component);
}

// Wakes the components of one object (not its children: they are woken in their own turn or by
// Activate).
void World::WakeTree(GameObject& object) {
    auto components = object.components_;
    for (auto& c : components) {
        if (c->destroyed_ || c->awoken_) continue;
        c->awoken_ = true;
        Guard(&object, std::string(c->TypeName()) + ".Awake", [&] { c->Awake(); });
        if (object.destroyed_) return;
        if (c->enabled_ && !c->destroyed_) EnableComponent(*c);
    }
}

void World::Activate(GameObject& object) {
    if (object.destroyed_ || !object.ActiveInHierarchy()) return;
    if (object.awoken_) {
        auto components = object.components_;
        for (auto& c : components) {
            if (c->destroyed_ || object.destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                Guard(&object, std::string(c->TypeName()) + ".Awake", [&] { c->Awake(); });
            }
            if (c->enabled_ && !c->live_ && !c->destroyed_) EnableComponent(*c);
        }
    }
    auto children = object.children_;
    for (auto& child : children)
        if (child->activeSelf_ && child->parent_ == &object) Activate(*child);
}

void World::Deactivate(GameObject& object) {
    auto components = object.components_;
    for (auto& c : components) {
        if (c->live_) DisableComponent(*c);
        StopRoutines(*c);
    }
    auto children = object.children_;
    for (auto& child : children)
        if (child->activeSelf_ && child->parent_ == &object) Deactivate(*child);
}

void World::EnableComponent(Component& component) {
    if (component.live_) return;
    component.live_ = true;
    Guard(component.owner_, std::string(component.TypeName()) + ".OnEnable", [&] { component.OnEnable(); });
}

void World::DisableComponent(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    Guard(component.owner_, std::string(component.TypeName()) + ".OnDisable", [&] { component.OnDisable(); });
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object->weak_from_this());
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentDestroyQueue_.push_back(component->weak_from_this());
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::shared_ptr<GameObject> keep = object->shared_from_this();
    if (object->ActiveInHierarchy()) Deactivate(*object);
    DestroyTree(*object);
    auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    object->parent_ = nullptr;
    graveyard_.push_back(std::move(keep));
}

// Exit runs in reverse: children before their parent.
void World::DestroyTree(GameObject& object) {
    auto children = object.children_;
    for (auto& child : children) DestroyTree(*child);
    auto components = object.components_;
    for (auto& c : components) DestroyComponentNow(*c);
    object.destroyed_ = true;
    UnregisterObject(object);
}

void World::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    if (component->live_) DisableComponent(*component);
    DestroyComponentNow(*component);
    auto& list = component->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
    if (it != list.end()) {
        graveyard_.push_back(*it);
        list.erase(it);
    }
}

void World::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    StopRoutines(component);
    if (component.awoken_)
        Guard(component.owner_, std::string(component.TypeName()) + ".OnDestroy", [&] { component.OnDestroy(); });
    component.destroyed_ = true;
    componentsDestroyed_ = true;
}

void World::ScheduleCall(Component& owner, const std::string& name, double due, std::function<void()> call) {
    CancelCall(owner, name);
    calls_.push_back({owner.weak_from_this(), &owner, name, due, std::move(call)});
}

void World::CancelCall(const Component& owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.key == &owner && c.name == name) c.cancelled = true;
}

bool World::HasCall(const Component& owner, const std::string& name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.key == &owner && c.name == name && !c.owner.expired()) return true;
    return false;
}

void World::StartRoutine(Component& owner, const std::string& name, Routine routine) {
    if (!routine.Valid() || owner.IsDestroyed()) return;
    if (!name.empty()) StopRoutine(owner, name);
    routines_.push_back(std::make_unique<RunningRoutine>(
        RunningRoutine{owner.weak_from_this(), &owner, name, std::move(routine)}));
    RunningRoutine* entry = routines_.back().get();
    Guard(owner.owner_, "routine " + name, [&] { entry->routine.Resume(); });
    if (entry->routine.Done()) entry->stopped = true;
}

void World::StopRoutine(const Component& owner, const std::string& name) {
    for (auto& r : routines_)
        if (r->key == &owner && r->name == name) r->stopped = true;
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->key == &owner) r->stopped = true;
}

bool World::HasRoutine(const Component& owner, const std::string& name) const {
    for (auto& r : routines_)
        if (!r->stopped && r->key == &owner && r->name == name && !r->owner.expired()) return true;
    return false;
}

void World::Frame(float realDelta) {
    realDelta = std::clamp(realDelta, 0.0f, kMaxFrameStep);
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    Time::unscaledTime += realDelta;
    Time::deltaTime = realDelta * Time::timeScale;
    Time::time += Time::deltaTime;

    if (onInput) Guard(nullptr, "input", onInput);
    RunStartsAndUpdates();
    RunRoutines();
    tweens_->Step(Time::deltaTime, Time::unscaledDeltaTime);
    RunTimedCalls();
    RunFixedSteps(Time::deltaTime);
    FlushDestroyed();
    if (onRender) Guard(nullptr, "render", onRender);
    graveyard_.clear();
}

// Objects created during the frame are past the end of the list as it stood: they start next frame.
void World::RunStartsAndUpdates() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        auto c = components_[i].lock();
        if (!c || !c->awoken_ || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Guard(c->owner_, std::string(c->TypeName()) + ".Start", [&] { c->Start(); });
    }
    for (size_t i = 0; i < count; ++i) {
        auto c = components_[i].lock();
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        Guard(c->owner_, std::string(c->TypeName()) + ".Update", [&] { c->Update(); });
    }
}

void World::RunRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine* r = routines_[i].get();
        if (r->stopped) continue;
        auto owner = r->owner.lock();
        if (!owner || owner->IsDestroyed()) {
            r->stopped = true;
            continue;
        }
        if (!r->routine.Ready(Time::frameCount, Time::time, Time::unscaledTime)) continue;
        Guard(owner->owner_, "routine " + r->name, [&] { r->routine.Resume(); });
        if (r->routine.Done()) r->stopped = true;
    }
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

void World::RunTimedCalls() {
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= Time::time) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return calls_[a].due < calls_[b].due; });
    for (size_t index : due) {
        if (calls_[index].cancelled) continue;
        calls_[index].cancelled = true;
        auto owner = calls_[index].owner.lock();
        if (!owner || owner->IsDestroyed()) continue;
        std::function<void()> call = std::move(calls_[index].call); // calls_ may grow while it runs
        const std::string name = calls_[index].name;
        Guard(owner->owner_, "timed call " + name, call);
    }
    std::erase_if(calls_, [](const TimedCall& c) { return c.cancelled || c.owner.expired(); });
}

void World::RunFixedSteps(float scaledDelta) {
    fixedAccumulator_ += scaledDelta;
    const float frameDelta = Time::deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::deltaTime = Time::fixedDeltaTime;
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            auto c = components_[i].lock();
            if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
            Guard(c->owner_, std::string(c->TypeName()) + ".FixedUpdate", [&] { c->FixedUpdate(); });
        }
        if (onFixedStep) Guard(nullptr, "fixed step", onFixedStep);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;
    Time::deltaTime = frameDelta;
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; those go in the same flush.
    for (int round = 0; round < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& weak : components)
            if (auto c = weak.lock()) DestroyImmediate(c.get());
        for (auto& weak : objects)
            if (auto o = weak.lock()) DestroyImmediate(o.get());
    }
    if (std::exchange(componentsDestroyed_, false))
        std::erase_if(components_, [](const std::weak_ptr<Component>& w) {
            auto c = w.lock();
            return !c || c->IsDestroyed();
        });
}

} // namespace engine
