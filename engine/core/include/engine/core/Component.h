#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// Names a component type for scene files, messages and typed references.
#define ENGINE_COMPONENT(Type)                           \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view TypeName() const override { return kTypeName; }

namespace engine {

class FieldVisitor;

// Behaviour attached to a scene object. Hooks run in this order over a life: Awake when the
// object first becomes active, OnEnable/OnDisable on activation changes, Start once before the
// first Update, Update each frame, FixedUpdate each fixed step, OnDestroy last.
class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform; }
    World& world() const { return owner_->world(); }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const;

    // Type name as written in scene files; set by the component registry.
    virtual std::string_view TypeName() const { return "Component"; }
    // Declares the fields that scene files set and clones copy.
    virtual void Reflect(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component that does not override these is left out of the frame's loops after its first
    // call (the base versions mark it), so overrides must not call them.
    virtual void Update() { skipsUpdate_ = true; }
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}

    // A component with nothing to do sleeps: the frame calls neither Update nor FixedUpdate on
    // it, and it keeps its place in their order, until the event that gives it work wakes it.
    void Sleep() { asleep_ = true; }
    void WakeUp() { asleep_ = false; }
    bool IsAsleep() const { return asleep_; }

    // Timed calls on game time, keyed by name; scheduling a name again replaces it; they die
    // with this component.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Waiting routines keyed by name (an empty name is never replaced or stopped by name).
    // Starting runs the routine up to its first wait; deactivating the object stops them, and
    // on an inactive object none starts (a warning says so).
    void StartRoutine(const std::string& name, Routine routine);
    // Same, from a callable that makes the routine, typically a capturing lambda coroutine. A
    // lambda coroutine reads its captures from the lambda object, which as a temporary would be
    // gone at the first wait; this keeps the lambda alive as long as its routine.
    template <class Make>
    requires std::is_invocable_r_v<Routine, Make&>
    void StartRoutine(const std::string& name, Make&& make) {
        auto closure = std::make_shared<std::decay_t<Make>>(std::forward<Make>(make));
        Routine routine = (*closure)();
        StartRoutineKeeping(name, std::move(routine), std::move(closure));
    }
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

private:
    friend class GameObject;
    friend SlotRef SlotOf(const Component& component);
    void StartRoutineKeeping(const std::string& name, Routine routine, std::shared_ptr<void> keepAlive);

    friend class World;
    GameObject* owner_ = nullptr;
    SlotRef slot_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable ran without a matching OnDisable
    bool skipsUpdate_ = false;
    bool skipsFixedUpdate_ = false;
    bool asleep_ = false;
    bool destroyed_ = false;
    bool destroying_ = false; // its OnDestroy is running
};

} // namespace engine
