#pragma once
#include <vector>

namespace engine {

// Told when the app leaves the screen and when it comes back.
class AppStateListener {
public:
    virtual ~AppStateListener() = default;
    virtual void OnBackground() = 0;
    virtual void OnForeground() = 0;
};

// Whether the app is in the background, and who is told when that changes. The OS (through the
// window's events) and the script's background/foreground commands both report here. Reports
// that change nothing are ignored: a minimise after the OS already sent the app away is one trip.
class AppLifecycle {
public:
    static void AddListener(AppStateListener* listener);
    static void RemoveListener(AppStateListener* listener);

    static void EnterBackground();
    static void EnterForeground();
    static bool InBackground();

private:
    static void Notify(bool background);
};

} // namespace engine
