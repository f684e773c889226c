#include "engine/platform/AppLifecycle.h"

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
