/*
 * Shows a value's place in its range as the fill of an image, at once or through a tween. value_
 * holds the value as given, while shown_ follows the running tween, and ApplyFill passes whichever
 * counts to the image.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace engine {

void ProgressBar::Reflect(FieldVisitor& v) {
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("value", value_);
    v.Field("animationSeconds", animationSeconds);
    v.Field("fillImage", fillImage);
}

void ProgressBar::Awake() {
    // Written as a negation so that a NaN bound also counts as an empty range.
    if (!(maxValue > minValue))
        Log::Warning(gameObject()->Path() + ": ProgressBar: maxValue " + std::to_string(maxValue) + " must be above minValue " +
                     std::to_string(minValue) + "; the bar shows empty");
    ApplyFill();
}

void ProgressBar::SetValue(float value, bool animated) {
    assert(!std::isnan(value));
    // Read before value_ changes and the old tween is killed, so a bar interrupted at 70 on its
    // way to 100 starts again from 70.
    const float from = ShownValue();
    value_ = value;
    if (tween_) tween_->Kill();
    tween_.reset();
    if (animated && animationSeconds > 0.0f && from != Clamped(value)) {
        shown_ = from;
        // Its own tween: it ends with this bar.
        tween_ = Tweens::Float(*this, from, Clamped(value), animationSeconds, [this](float shown) {
            shown_ = shown;
            ApplyFill();
        });
        tween_->SetRealTime(true);
    }
    ApplyFill();
}

float ProgressBar::Clamped(float value) const {
    if (!(maxValue > minValue) || std::isnan(value)) return minValue;
    return std::clamp(value, minValue, maxValue);
}

float ProgressBar::ShownValue() const { return IsAnimating() ? shown_ : Clamped(value_); }

float ProgressBar::Fill() const {
    if (!(maxValue > minValue)) return 0.0f;
    // With a range of 50 to 250, a shown value of 100 gives 0.25.
    return std::clamp((ShownValue() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void ProgressBar::ApplyFill() {
    if (Image* image = fillImage.Get()) image->fillAmount = Fill();
}

} // namespace engine
