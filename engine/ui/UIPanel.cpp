/*
 * Animates a panel in and out by scale and opacity, and leaves to the derived class, through
 * Finish, what happens once it is hidden. Show and Hide share one tween, so starting either one
 * ends the other. While hiding_ is set the panel still draws but no longer counts as shown.
 */
#include "engine/ui/UIPanel.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kPoppedScale = 0.8f; // the size a panel pops in from and out to

} // namespace

void UIPanel::Reflect(FieldVisitor& v) {
    v.Field("showSeconds", showSeconds);
    v.Field("hideSeconds", hideSeconds);
}

void UIPanel::Show(bool instant) {
    GameObject* object = gameObject();
    if (IsDestroyed() || object->IsDestroyPending()) return;
    const bool wasHiding = std::exchange(hiding_, false);
    const bool wasOut = std::exchange(awaitingShow_, false) || !object->ActiveSelf();
    object->SetActive(true);
    if (instant || showSeconds <= 0.0f) {
        if (tween_) tween_->Kill();
        Settle(1.0f, 1.0f);
        return;
    }
    // Already in (or popping in): a second show changes nothing.
    if (!wasHiding && !wasOut) return;
    // Only a panel that was out starts from the small, transparent pose. One caught while hiding
    // turns back from where it is, e.g. from scale 0.9.
    if (wasOut) Settle(kPoppedScale, 0.0f);
    Animate(1.0f, 1.0f, showSeconds, false);
}

void UIPanel::Hide(bool instant) {
    GameObject* object = gameObject();
    if (IsDestroyed() || object->IsDestroyPending()) return;
    if (hiding_ && !instant) return;
    // Without a visible animation to wait for, hiding completes at once.
    if (instant || hideSeconds <= 0.0f || !object->ActiveInHierarchy()) {
        if (tween_) tween_->Kill();
        hiding_ = false;
        // The full pose is restored before Finish, so a panel reactivated later is not left small
        // and transparent.
        Settle(1.0f, 1.0f);
        Finish();
        return;
    }
    hiding_ = true;
    Animate(kPoppedScale, 0.0f, hideSeconds, true);
}

bool UIPanel::IsShown() const {
    return !hiding_ && !IsDestroyed() && !gameObject()->IsDestroyPending() && gameObject()->ActiveInHierarchy();
}

void UIPanel::Animate(float toScale, float toAlpha, float seconds, bool hiding) {
    if (tween_) tween_->Kill();
    const float fromScale = transform().localScale.x;
    const float fromAlpha = alpha_;
    // Its own tween: it ends with this panel.
    tween_ = Tweens::Float(*this, 0.0f, 1.0f, seconds, [=, this](float k) {
        // Blends linearly in k: from 0.8 to 1, k = 0.25 gives 0.85.
        Settle(fromScale + (toScale - fromScale) * k, fromAlpha + (toAlpha - fromAlpha) * k);
    });
    tween_->SetRealTime(true).SetEase(hiding ? Ease::InQuad : Ease::OutQuad);
    if (hiding)
        tween_->OnComplete([this] {
            // Show clears the flag, and a panel shown again must not be finished.
            if (!hiding_) return;
            hiding_ = false;
            Settle(1.0f, 1.0f);
            Finish();
        });
}

void UIPanel::Settle(float scale, float alpha) {
    transform().localScale = glm::vec3(scale);
    alpha_ = alpha;
}

} // namespace engine
