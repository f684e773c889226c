#include "engine/platform/AppLifecycle.h"

#include "engine/core/Session.h"

namespace engine {
namespace {

struct LifecycleState {
    bool background = false;
    Signal<bool> changed;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

// In the foreground, told to no one; the listeners stay, each belongs to whoever added it.
const Session::Piece piece("app lifecycle", [] { State().background = false; });

} // namespace

Signal<bool>& AppLifecycle::Changed() { return State().changed; }

void AppLifecycle::EnterBackground() { Notify(true); }
void AppLifecycle::EnterForeground() { Notify(false); }
bool AppLifecycle::InBackground() { return State().background; }

void AppLifecycle::Notify(bool background) {
    LifecycleState& s = State();
    if (s.background == background) return;
    s.background = background;
    s.changed.Invoke(background);
}

} // namespace engine
