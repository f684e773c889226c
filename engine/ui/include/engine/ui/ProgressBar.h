#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace engine {

// A bar filled in proportion to a value. The value is kept as given (Value() reads it back, even
// outside the range); the fill uses it clamped to [minValue, maxValue]. A range with
// maxValue <= minValue is reported and shows an empty bar. The fill Image, when set, has its
// fillAmount kept equal to Fill().
class ProgressBar : public Component {
public:
    ENGINE_COMPONENT(ProgressBar)

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float animationSeconds = 0.25f; // real time: a paused game still shows progress
    Handle<Image> fillImage;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

    float Value() const { return value_; }
    // Animated: the fill glides from where it stands to the new value; otherwise it jumps there.
    void SetValue(float value, bool animated = false);

    // The value the fill shows now, within the range (mid-glide while animating).
    float ShownValue() const;
    // ShownValue as a fraction of the range, in [0, 1].
    float Fill() const;
    bool IsAnimating() const { return tween_ && tween_->IsActive(); }

private:
    float Clamped(float value) const;
    void ApplyFill();

    float value_ = 0.0f;
    float shown_ = 0.0f; // valid while animating
    TweenPtr tween_;
};

} // namespace engine
