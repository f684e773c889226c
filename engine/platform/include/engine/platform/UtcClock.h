#pragma once
#include <chrono>
#include <string>

namespace engine {

// The platform's UTC time. It starts at the system's time and then runs with the app's real
// time (Time::unscaledTime) plus the time spent in the background, so headless runs repeat; a
// script may move it on (`clock +3h59m`).
class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // How far a run may move the clock on in all, a century: a time point of the system clock
    // holds that from any date of this century, and far more would overflow it.
    static constexpr double kMostAdvanceSeconds = 100 * 365.25 * 86400;

    static TimePoint Now();
    // Stops at kMostAdvanceSeconds in all.
    static void Advance(double seconds);
    // ISO 8601 with milliseconds: "2026-12-24T08:00:00.000Z".
    static std::string Iso(TimePoint time);
};

} // namespace engine
