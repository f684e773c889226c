#include "engine/platform/UtcClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Session.h"
#include "engine/platform/MonotonicClock.h"

namespace engine {
namespace {

struct ClockState {
    UtcClock::TimePoint start = std::chrono::system_clock::now();
    double setOff = 0.0; // how far the device's user has set the clock, in seconds either way
};

ClockState& State() {
    static ClockState state;
    return state;
}

// The system's time now, with nothing set by the user (the monotonic clock starts over itself).
const Session::Piece piece("utc clock", [] { State() = ClockState{}; });

} // namespace

UtcClock::TimePoint UtcClock::Now() {
    const ClockState& s = State();
    const double seconds = MonotonicClock::Now().count() + s.setOff;
    return s.start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

void UtcClock::Advance(double seconds) { MonotonicClock::Advance(seconds); }

void UtcClock::SetTo(TimePoint time) {
    const std::chrono::duration<double> off = time - Now();
    State().setOff = std::clamp(State().setOff + off.count(), -kMostAdvanceSeconds, kMostAdvanceSeconds);
}

std::string UtcClock::Iso(TimePoint time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

} // namespace engine
