#pragma once
#include <chrono>
#include <string>

#include "engine/platform/MonotonicClock.h"

namespace engine {

// The platform's UTC time. It starts at the system's time and then runs with the app's real
// time (Time::unscaledTime) plus the time spent in the background, so headless runs repeat; a
// script may move it on (`clock +3h59m`).
class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // How far a run may move the clock on in all: the monotonic clock's century.
    static constexpr double kMostAdvanceSeconds = MonotonicClock::kMostAdvanceSeconds;

    static TimePoint Now();
    // Time passes: this clock and the monotonic one go on together, by kMostAdvanceSeconds at most
    // in all.
    static void Advance(double seconds);
    // The device's user sets the clock, forward or back (a century at most either way); the
    // monotonic clock does not move.
    static void SetTo(TimePoint time);
    // ISO 8601 with milliseconds: "2026-12-24T08:00:00.000Z".
    static std::string Iso(TimePoint time);
};

} // namespace engine
