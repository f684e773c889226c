#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a view and a popup share: showing with a short pop (scale and alpha up) and hiding with
// the reverse before the panel goes away. The pops run on real time, so a paused game
// (timeScale 0) still opens and closes its screens. At rest a panel's own scale is 1.
class UIPanel : public Component {
public:
    float showSeconds = 0.2f;
    float hideSeconds = 0.15f;

    void Reflect(FieldVisitor& v) override;

    // Activates the object at once and pops it in; a Show during a running Hide cancels the hide
    // and pops back from where it stands.
    void Show(bool instant = false);
    // Pops out, then the panel goes away (see Finish). An inactive panel goes away at once.
    void Hide(bool instant = false);

    // Active in the hierarchy and not on its way out. A hiding panel takes no taps.
    bool IsShown() const;
    bool IsHiding() const { return hiding_; }
    // Multiplies the opacity of everything the panel holds; the renderer reads it.
    float Alpha() const { return alpha_; }

protected:
    // Where a hidden panel goes: a view is deactivated, a popup destroyed.
    virtual void Finish() = 0;

    // Set by a panel made only to be shown (a popup comes out of its prefab active): its first
    // Show pops in although the object is already active.
    bool awaitingShow_ = false;

private:
    void Animate(float toScale, float toAlpha, float seconds, bool hiding);
    void Settle(float scale, float alpha);

    TweenPtr tween_;
    bool hiding_ = false;
    float alpha_ = 1.0f;
};

} // namespace engine
