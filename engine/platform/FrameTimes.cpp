#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameTimes::Add(double ms) {
    if (!(ms >= 0.0)) return; // a clock that stepped back says nothing of the frame
    const int bucket = static_cast<int>(std::min(std::floor(ms), static_cast<double>(kBuckets - 1)));
    ++buckets_[static_cast<size_t>(bucket)];
    ++count_;
    longest_ = std::max(longest_, ms);
}

double FrameTimes::Percentile(double fraction) const {
    if (count_ == 0) return 0.0;
    const int wanted = std::max(1, static_cast<int>(std::ceil(std::clamp(fraction, 0.0, 1.0) * count_)));
    int seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        seen += buckets_[static_cast<size_t>(bucket)];
        // The bucket's upper edge, but never past the longest frame itself.
        if (seen >= wanted) return std::min(static_cast<double>(bucket + 1), longest_);
    }
    return longest_;
}

std::string FrameTimes::Summary() const {
    char text[128];
    std::snprintf(text, sizeof text, "%d frames: median %.0f ms, p95 %.0f ms, longest %.1f ms", count_, Percentile(0.5),
                  Percentile(0.95), longest_);
    return text;
}

} // namespace engine
