#pragma once
#include <chrono>

namespace engine {

// The time this run has lasted, the background included, which no setting of the device's clock
// moves: ages and expiries count on it. It runs with the app's real time (Time::unscaledTime)
// and goes on with UtcClock::Advance; nothing sets it back.
class MonotonicClock {
public:
    using Duration = std::chrono::duration<double>;
    // How far a run may move the clock on in all, a century: a time point of the system clock
    // holds that from any date of this century, and far more would overflow it.
    static constexpr double kMostAdvanceSeconds = 100 * 365.25 * 86400;

    static Duration Now();
    // Negative or non-finite steps are ignored; the total stops at kMostAdvanceSeconds.
    static void Advance(double seconds);
};

} // namespace engine
