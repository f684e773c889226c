/*
 * Splits a frame's time among its phases: each End charges the time since the last mark to its
 * phase and moves the mark, so Begin must come first.
 */
#include "engine/platform/FramePhases.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void FramePhases::Begin(double nowMs) {
    ms_.fill(0.0);
    lastMark_ = nowMs;
}

void FramePhases::End(Phase phase, double nowMs) {
    // A clock that stepped back adds 0, and a phase ended twice in a frame gets the sum.
    ms_[static_cast<size_t>(phase)] += std::max(0.0, nowMs - lastMark_);
    lastMark_ = nowMs;
}

std::string FramePhases::Summary() const {
    char text[112];
    std::snprintf(text, sizeof text, "update %.1f, wait %.1f, draw %.1f, capture %.1f, present %.1f ms", ms_[0], ms_[1], ms_[2],
                  ms_[3], ms_[4]);
    return text;
}

} // namespace engine
