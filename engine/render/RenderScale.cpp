/*
 * Adjusts the render scale to the frame times it is given, a window of frames at a time. A slow
 * window lowers the scale a step and a fast one raises it; once the scale is at its floor, a slow
 * window may lower the quality tier instead. OnFrame returns true when the scale or the tier has
 * changed.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderScale::RenderScale(float deviceRatio, QualityTier tier)
    : ratio_(std::isfinite(deviceRatio) && deviceRatio > 0.0f ? deviceRatio : 1.0f), tier_(tier) {
    // A device ratio of 0.8 gives a floor and ceiling of 0.8, so the scale stays put.
    floor_ = std::min(ratio_, 1.0f);
    ceiling_ = std::max(floor_, std::min(ratio_, RenderQuality::Of(tier_).maxScale));
    scale_ = ceiling_;
    frames_.reserve(kWindowFrames);
}

bool RenderScale::OnFrame(double frameMs) {
    // Counts every call, even one whose time is rejected below; at zero the scale that was too
    // slow may be tried again.
    if (holdLeft_ > 0 && --holdLeft_ == 0) tooSlowAt_ = 0.0f;
    if (!std::isfinite(frameMs) || frameMs < 0.0) return false;
    frames_.push_back(frameMs);
    if (static_cast<int>(frames_.size()) < kWindowFrames) return false;
    // The median keeps a few long hitches from passing for a slow window.
    std::nth_element(frames_.begin(), frames_.begin() + kWindowFrames / 2, frames_.end());
    const double median = frames_[kWindowFrames / 2];
    frames_.clear();
    ++judged_;
    if (median > kSlowFrameMs) {
        if (scale_ <= floor_) return StepTierDown();
        // Found too slow: the scale just left waits before it is tried again.
        tooSlowAt_ = scale_;
        holdLeft_ = holdFrames_;
        // Each step down doubles the next wait, so a scale on the edge flips back and forth less
        // and less often.
        holdFrames_ *= 2;
        return Change(std::max(floor_, scale_ - kStep));
    }
    if (median <= kFastFrameMs && scale_ < ceiling_) {
        const float up = std::min(ceiling_, scale_ + kStep);
        if (tooSlowAt_ > 0.0f && up >= tooSlowAt_) return false;
        return Change(up);
    }
    return false;
}

bool RenderScale::StepTierDown() {
    // judged_ is never reset, so the tier can drop only in the first kTierWindows windows.
    if (judged_ > kTierWindows || tier_ == QualityTier::Low) return false;
    tier_ = static_cast<QualityTier>(static_cast<int>(tier_) - 1);
    // Called with the scale at its floor, which the new ceiling cannot go below, so the scale
    // needs no clamping.
    ceiling_ = std::max(floor_, std::min(ratio_, RenderQuality::Of(tier_).maxScale));
    return true;
}

bool RenderScale::Change(float to) {
    if (to == scale_) return false;
    scale_ = to;
    return true;
}

} // namespace engine
