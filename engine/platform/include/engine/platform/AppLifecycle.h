#pragma once
#include "engine/core/Signal.h"

namespace engine {

// Whether the app is in the background, and who is told when that changes. The OS (through the
// window's events) and the script's background/foreground commands both report here. Reports
// that change nothing are ignored: a minimise after the OS already sent the app away is one trip.
class AppLifecycle {
public:
    // Told true when the app leaves the screen, false when it comes back.
    static Signal<bool>& Changed();
    // Calls the listener's OnBackground and OnForeground while the connection lives.
    template <class T>
    static Connection Connect(T& listener) {
        return Changed().Connect([&listener](bool background) {
            if (background) listener.OnBackground();
            else listener.OnForeground();
        });
    }

    static void EnterBackground();
    static void EnterForeground();
    static bool InBackground();

private:
    static void Notify(bool background);
};

} // namespace engine
