/*
 * Reads the game's unscaled time plus the seconds given to Advance: with a start of 0, unscaled
 * time 12 after Advance(30) reads 42.
 */
#include "engine/platform/MonotonicClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Session.h"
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

// A new session's clock starts at 0 with its game clock.
const Session::Piece piece("monotonic clock", [] { State() = MonotonicState{}; });

} // namespace

MonotonicClock::Duration MonotonicClock::Now() { return Duration(Time::unscaledTime - State().startUnscaled + State().added); }

void MonotonicClock::Advance(double seconds) {
    // Negative, NaN and infinite steps are dropped, so an advance cannot turn the clock back.
    if (std::isfinite(seconds) && seconds > 0.0) State().added = std::min(State().added + seconds, kMostAdvanceSeconds);
}

} // namespace engine
