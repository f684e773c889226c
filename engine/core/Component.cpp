/*
 * Passes a component's timed calls and routines on to the world, which files them under the
 * component and a name. The enabled flag and the liveness checks are answered here, and the world
 * asks them before it runs hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // Only the flag changes in this case: the world reads it when the object wakes or activates,
    // and runs OnEnable then.
    if (!owner_->ActiveInHierarchy() || !awoken_) return;
    if (enabled) world().EnableComponent(*this);
    else world().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !IsDestroyed() && owner_->ActiveInHierarchy(); }

bool Component::IsDestroyed() const { return destroyed_ || !owner_ || owner_->IsDestroyed(); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    // With the clock at 10 and a delay of 2.5 the call falls due at 12.5; a pending call of the
    // same name is replaced.
    world().ScheduleCall(*this, name, Time::time + delaySeconds, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { world().CancelCall(*this, name); }

bool Component::IsInvoking(const std::string& name) const { return world().HasCall(*this, name); }

void Component::StartRoutine(const std::string& name, Routine routine) { world().StartRoutine(*this, name, std::move(routine)); }

void Component::StartRoutineKeeping(const std::string& name, Routine routine, std::shared_ptr<void> keepAlive) {
    world().StartRoutine(*this, name, std::move(routine), std::move(keepAlive));
}

void Component::StopRoutine(const std::string& name) { world().StopRoutine(*this, name); }

void Component::StopAllRoutines() { world().StopRoutines(*this); }

bool Component::IsRoutineRunning(const std::string& name) const { return world().HasRoutine(*this, name); }

} // namespace engine
