#include "engine/platform/MonotonicClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct MonotonicState {
    double startUnscaled = 0.0;
    double added = 0.0;
};

MonotonicState& State() {
    static MonotonicState state;
    return state;
}

} // namespace

MonotonicClock::Duration MonotonicClock::Now() { return Duration(Time::unscaledTime - State().startUnscaled + State().added); }

void MonotonicClock::Advance(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) State().added = std::min(State().added + seconds, kMostAdvanceSeconds);
}

void MonotonicClock::Reset() { State() = MonotonicState{Time::unscaledTime, 0.0}; }

} // namespace engine
