#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class GameObject;

// One interpolation over a duration on game time (or real time when asked). It captures its
// start value on its first step. It belongs to the component that started it, whose members its
// callbacks may reach: it ends quietly, without completing, when that owner or its target is gone.
class Tween {
public:
    Tween& OnComplete(std::function<void()> call) {
        onComplete_ = std::move(call);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> call) {
        onUpdate_ = std::move(call);
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetRealTime(bool realTime) {
        realTime_ = realTime;
        return *this;
    }

    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !completed_; }
    float Duration() const { return duration_; }

private:
    friend class TweenRunner;
    friend struct TweenFactory;

    bool Orphaned() const { return !owner_ || (hasTarget_ && !target_); }
    // Its callbacks may capture its owner: they go with it, even while someone keeps the tween.
    void DropCallbacks();

    float duration_ = 0.0f;
    double elapsed_ = 0.0; // a float sum of 1/60 s steps falls short of whole seconds
    Ease ease_ = Ease::OutQuad;
    bool realTime_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    Handle<Component> owner_;
    Handle<GameObject> target_;
    bool hasTarget_ = false;
    std::function<void()> begin_;      // captures the start value
    std::function<void(float)> apply_; // eased progress 0..1
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

// The world's tweens, stepped by the frame after routines.
class TweenRunner : public WorldSystem {
public:
    void Add(TweenPtr tween) {
        tweens_.push_back(std::move(tween));
        ++started_;
    }
    void Step(float gameDelta, float realDelta) override;
    void ForgetDestroyed() override;
    int ActiveCount() const;
    // How many tweens have started in this world: a frame that started one had an event.
    std::uint64_t Started() const { return started_; }

private:
    std::vector<TweenPtr> tweens_;
    std::uint64_t started_ = 0;
};

// The tween constructors; `owner` is the component the work belongs to. Rotations turn the
// shortest way.
namespace Tweens {
TweenPtr MoveLocal(Component& owner, GameObject* target, glm::vec3 to, float duration);
TweenPtr Move(Component& owner, GameObject* target, glm::vec3 to, float duration);
TweenPtr RotateLocal(Component& owner, GameObject* target, glm::vec3 eulerTo, float duration);
TweenPtr Rotate(Component& owner, GameObject* target, glm::vec3 eulerTo, float duration);
TweenPtr RotateLocal(Component& owner, GameObject* target, glm::quat to, float duration);
TweenPtr ScaleLocal(Component& owner, GameObject* target, glm::vec3 to, float duration);
// Calls setter with the value from `from` to `to`.
TweenPtr Float(Component& owner, float from, float to, float duration, std::function<void(float)> setter);
TweenRunner& Runner();
} // namespace Tweens

} // namespace engine
