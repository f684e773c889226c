#pragma once
#include <array>
#include <string>

namespace engine {

// How long frames took, kept as a histogram of whole milliseconds so a run of any length adds
// them without allocating; a frame past the last bucket counts in it, and the longest is exact.
class FrameTimes {
public:
    static constexpr int kBuckets = 1000;

    void Add(double ms);
    int Count() const { return count_; }
    double Longest() const { return longest_; }
    // The frame time `fraction` of the frames stay within, to the millisecond; 0 with no frames.
    double Percentile(double fraction) const;
    // "1234 frames: median 17 ms, p95 20 ms, longest 31.5 ms".
    std::string Summary() const;

private:
    std::array<int, kBuckets> buckets_{};
    int count_ = 0;
    double longest_ = 0.0;
};

} // namespace engine
