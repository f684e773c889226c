#pragma once
#include <vector>

#include "engine/render/RenderQuality.h"

namespace engine {

// How many pixels the frame is drawn with per layout unit (a CSS pixel in a page, a window unit
// on a desktop). It starts at the device's pixel ratio up to 2, since finer pixels cost fill and
// few eyes see them, and follows the frame times: a run of long frames steps it down, a run of
// frames at full rate steps it up again, never below one pixel per unit (nor above the device's
// own ratio). A step up that proves too slow is not tried again for a while, longer each time,
// so the scale settles instead of swinging. The quality tier caps the ceiling; when the first
// frames still run long at the floor, the tier steps down instead.
class RenderScale {
public:
    static constexpr float kStep = 0.25f;
    static constexpr int kWindowFrames = 30;     // frames judged together
    static constexpr double kSlowFrameMs = 22.0; // a median past this misses 60 fps by more than jitter
    static constexpr double kFastFrameMs = 17.5; // a median within this keeps up with a 60 Hz screen
    static constexpr int kFirstHoldFrames = 300;
    static constexpr int kTierWindows = 20; // the judged windows in which the tier may step down

    explicit RenderScale(float deviceRatio, QualityTier tier = QualityTier::High);

    float Scale() const { return scale_; }
    float Ceiling() const { return ceiling_; }
    float Floor() const { return floor_; }
    QualityTier Tier() const { return tier_; }
    // Counts one shown frame that took that long; true when the scale or the tier changed.
    bool OnFrame(double frameMs);

private:
    bool Change(float to);
    bool StepTierDown();

    float ratio_, ceiling_, floor_, scale_;
    QualityTier tier_;
    int judged_ = 0;
    std::vector<double> frames_;
    float tooSlowAt_ = 0.0f; // a scale found too slow, held off while holdLeft_ runs
    int holdLeft_ = 0;
    int holdFrames_ = kFirstHoldFrames;
};

} // namespace engine
