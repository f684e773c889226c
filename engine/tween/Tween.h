#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// One interpolation over a duration on game time (or real time when asked). It captures its
// start value on its first step, and ends quietly, without completing, when its target is gone.
class Tween {
public:
    Tween& OnComplete(std::function<void()> call) { onComplete_ = std::move(call); return *this; }
    Tween& OnUpdate(std::function<void()> call) { onUpdate_ = std::move(call); return *this; }
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& SetRealTime(bool realTime) { realTime_ = realTime; return *this; }

    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !completed_; }
    float Duration() const { return duration_; }

private:
    friend class TweenRunner;
    friend struct TweenFactory;

    // The target is gone when it had one and its handle is empty.
    bool TargetGone() const { return hasTarget_ && !target_; }

    float duration_ = 0.0f;
    double elapsed_ = 0.0; // a float sum of 1/60 s steps falls short of whole seconds
    Ease ease_ = Ease::OutQuad;
    bool realTime_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    Handle<GameObject> target_;
    bool hasTarget_ = false;
    std::function<void()> begin_;           // captures the start value
    std::function<void(float)> apply_;      // eased progress 0..1
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

class TweenRunner {
public:
    void Add(TweenPtr tween) { tweens_.push_back(std::move(tween)); }
    void Step(float gameDelta, float realDelta);
    // Stops every tween where it stands; none completes.
    void KillAll();
    int ActiveCount() const;

private:
    std::vector<TweenPtr> tweens_;
};

// The tween constructors. Rotations turn the shortest way.
namespace Tweens {
TweenPtr MoveLocal(GameObject* target, glm::vec3 to, float duration);
TweenPtr Move(GameObject* target, glm::vec3 to, float duration);
TweenPtr RotateLocal(GameObject* target, glm::vec3 eulerTo, float duration);
TweenPtr Rotate(GameObject* target, glm::vec3 eulerTo, float duration);
TweenPtr RotateLocal(GameObject* target, glm::quat to, float duration);
TweenPtr ScaleLocal(GameObject* target, glm::vec3 to, float duration);
// Calls setter with the value from `from` to `to`; ownerless, it lives until done or killed.
TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
// Same, but ends quietly when `owner` is gone.
TweenPtr Float(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter);
void KillAll();
} // namespace Tweens

} // namespace engine
