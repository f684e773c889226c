/*
 * Decides when a suspended coroutine may go on. Each wait stores a kind and a deadline in the
 * promise; the world tests them with Ready once a frame and calls Resume when they are met.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

bool Routine::Ready(long long frame, double gameTime, double realTime) const {
    if (Done()) return false;
    const promise_type& p = handle_.promise();
    switch (p.waitKind) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return static_cast<double>(frame) >= p.resumeAt;
    case WaitKind::GameSeconds: return gameTime >= p.resumeAt;
    case WaitKind::RealSeconds: return realTime >= p.resumeAt;
    }
    return false;
}

void Routine::Resume() {
    if (Done()) return;
    // Cleared first, so a wait reached during this run leaves its own kind behind and the old
    // deadline does not linger.
    handle_.promise().waitKind = WaitKind::None;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::Frame;
    // Suspended in frame 10, it resumes in frame 11, not later in frame 10.
    h.promise().resumeAt = static_cast<double>(Time::frameCount + 1);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::GameSeconds;
    h.promise().resumeAt = Time::time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::RealSeconds;
    h.promise().resumeAt = Time::unscaledTime + seconds;
}

} // namespace engine
