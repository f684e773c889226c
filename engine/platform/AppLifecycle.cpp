#include "engine/platform/AppLifecycle.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

struct LifecycleState {
    bool background = false;
    std::vector<AppStateListener*> listeners;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

} // namespace

void AppLifecycle::AddListener(AppStateListener* listener) {
    assert(listener);
    auto& listeners = State().listeners;
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void AppLifecycle::RemoveListener(AppStateListener* listener) { std::erase(State().listeners, listener); }

void AppLifecycle::EnterBackground() { Notify(true); }
void AppLifecycle::EnterForeground() { Notify(false); }
bool AppLifecycle::InBackground() { return State().background; }

void AppLifecycle::Notify(bool background) {
    LifecycleState& s = State();
    if (s.background == background) return;
    s.background = background;
    // A listener may remove others (or itself) while told: walk a snapshot, skip the removed.
    const auto snapshot = s.listeners;
    for (AppStateListener* listener : snapshot) {
        if (std::find(s.listeners.begin(), s.listeners.end(), listener) == s.listeners.end()) continue;
        if (background) listener->OnBackground();
        else listener->OnForeground();
    }
}

} // namespace engine
