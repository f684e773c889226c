/*
 * Builds tweens that blend a value from start to end, and advances them on each Step. A
 * constructor packs its work into callbacks, begin to read the start value and apply to write the
 * blend, and the factory hands the tween to the runner of the owner's world. Step runs begin once,
 * then apply on each step, and the completion callback last; ended tweens leave the list after the
 * loop.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void TweenRunner::Step(float gameDelta, float realDelta) {
    // Tweens added by callbacks wait for the next frame.
    const size_t count = tweens_.size();
    // Goes by index because a callback may add a tween, and the growing vector would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a reference into the vector would dangle once a callback
        // made it grow.
        TweenPtr tween = tweens_[i];
        if (!tween->IsActive()) continue;
        if (tween->Orphaned()) {
            tween->killed_ = true;
            tween->DropCallbacks();
            continue;
        }
        tween->elapsed_ += tween->realTime_ ? realDelta : gameDelta;
        // A duration of zero or less finishes on its first step; otherwise 0.5 s into 2 s gives
        // 0.25, capped at 1.
        const float t = tween->duration_ <= 0.0f ? 1.0f : static_cast<float>(std::min(tween->elapsed_ / tween->duration_, 1.0));
        // A thrown callback is logged under the object it moves, else its owner's.
        const GameObject* where = tween->hasTarget_ ? tween->target_.Get() : tween->owner_->gameObject();
        World::Guard(where, "tween step", [&] {
            if (!tween->started_) {
                tween->started_ = true;
                if (tween->begin_) tween->begin_();
            }
            // The last step passes exactly 1, so rounding in a curve can't leave the value just
            // short of its end.
            tween->apply_(t >= 1.0f ? 1.0f : Evaluate(tween->ease_, t));
            if (tween->onUpdate_) tween->onUpdate_();
        });
        // A step callback may have killed it or destroyed its owner or target: then it ends quietly.
        if (t >= 1.0f && tween->IsActive() && !tween->Orphaned()) {
            // Set before the callback, which then sees the tween as inactive already.
            tween->completed_ = true;
            if (tween->onComplete_) World::Guard(where, "tween completion", tween->onComplete_);
        }
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

// Marks an orphaned tween killed as well as removing it, so whoever still holds its pointer sees
// it inactive; one that completed keeps that state.
void TweenRunner::ForgetDestroyed() {
    std::erase_if(tweens_, [](const TweenPtr& t) {
        if (t->IsActive() && !t->Orphaned()) return false;
        t->killed_ = t->killed_ || !t->completed_;
        t->DropCallbacks();
        return true;
    });
}

void Tween::DropCallbacks() {
    begin_ = nullptr;
    apply_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->IsActive(); }));
}

struct TweenFactory {
    static TweenPtr Make(Component& owner, GameObject* target, float duration, std::function<void()> begin,
                         std::function<void(float)> apply) {
        assert(!owner.IsDestroyed() && "a destroyed component starts no tween");
        auto tween = std::make_shared<Tween>();
        tween->duration_ = duration;
        tween->owner_ = Handle<Component>(&owner);
        tween->target_ = Handle<GameObject>(target);
        // Tells a tween that never had a target from one whose target is gone, since the handle is
        // empty in both.
        tween->hasTarget_ = target != nullptr;
        tween->begin_ = std::move(begin);
        tween->apply_ = std::move(apply);
        owner.world().System<TweenRunner>().Add(tween);
        return tween;
    }
};

namespace Tweens {

// Both callbacks share the start value through the pointer: begin fills it and apply reads it. The
// raw Transform pointer relies on Step checking Orphaned() before it runs either.
TweenPtr MoveLocal(Component& owner, GameObject* target, glm::vec3 to, float duration) {
    assert(target);
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target->transform;
    return TweenFactory::Make(
        owner, target, duration, [=] { *from = t->localPosition; }, [=](float k) { t->localPosition = glm::mix(*from, to, k); });
}

TweenPtr Move(Component& owner, GameObject* target, glm::vec3 to, float duration) {
    assert(target);
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target->transform;
    return TweenFactory::Make(
        owner, target, duration, [=] { *from = t->Position(); }, [=](float k) { t->SetPosition(glm::mix(*from, to, k)); });
}

TweenPtr RotateLocal(Component& owner, GameObject* target, glm::quat to, float duration) {
    assert(target);
    auto from = std::make_shared<glm::quat>();
    Transform* t = &target->transform;
    return TweenFactory::Make(
        owner, target, duration, [=] { *from = t->localRotation; },
        [=](float k) { t->localRotation = glm::normalize(glm::slerp(*from, to, k)); });
}

// Only the end orientation survives the conversion: from no rotation, three quarters of a turn
// about one axis becomes a quarter turn the other way.
TweenPtr RotateLocal(Component& owner, GameObject* target, glm::vec3 eulerTo, float duration) {
    return RotateLocal(owner, target, QuatFromEuler(eulerTo), duration);
}

TweenPtr Rotate(Component& owner, GameObject* target, glm::vec3 eulerTo, float duration) {
    assert(target);
    auto from = std::make_shared<glm::quat>();
    const glm::quat to = QuatFromEuler(eulerTo);
    Transform* t = &target->transform;
    return TweenFactory::Make(
        owner, target, duration, [=] { *from = t->Rotation(); },
        [=](float k) { t->SetRotation(glm::normalize(glm::slerp(*from, to, k))); });
}

TweenPtr ScaleLocal(Component& owner, GameObject* target, glm::vec3 to, float duration) {
    assert(target);
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target->transform;
    return TweenFactory::Make(
        owner, target, duration, [=] { *from = t->localScale; }, [=](float k) { t->localScale = glm::mix(*from, to, k); });
}

// It has no target, so only the loss of its owner can orphan it; from 2 to 6, progress 0.5 passes
// 4 to setter.
TweenPtr Float(Component& owner, float from, float to, float duration, std::function<void(float)> setter) {
    return TweenFactory::Make(owner, nullptr, duration, nullptr, [=](float k) { setter(from + (to - from) * k); });
}

TweenRunner& Runner() {
    assert(World::Current() && "tweens run in the world");
    return World::Current()->System<TweenRunner>();
}

} // namespace Tweens
} // namespace engine
