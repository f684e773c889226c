#pragma once
#include <array>
#include <string>

namespace engine {

// Where one frame's time went, phase by phase, so a frame that ran long can say what held it.
// Times are milliseconds on one steady clock; each mark closes the phase that ran since the last.
class FramePhases {
public:
    enum class Phase {
        Update,  // the events and the world's frame
        Wait,    // for the driver to finish the frame shown before
        Draw,    // the renderer's calls, with whatever the driver builds for them
        Capture, // reading the frame back and saving it
        Present,
    };
    static constexpr int kPhases = 5;

    // The frame starts at `nowMs`: every phase is back at zero.
    void Begin(double nowMs);
    // The time since the last mark (or the start) counts towards `phase`.
    void End(Phase phase, double nowMs);
    double Of(Phase phase) const { return ms_[static_cast<size_t>(phase)]; }
    // "update 3.1, wait 9.0, draw 70.2, capture 0.0, present 9.9 ms".
    std::string Summary() const;

private:
    std::array<double, kPhases> ms_{};
    double lastMark_ = 0.0;
};

} // namespace engine
