#include "engine/anim/TimelineDirector.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void TimelineDirector::Start() {
    if (playOnStart) Play();
}

void TimelineDirector::Update() {
    if (state_ == State::Playing) Advance(Time::deltaTime * speed);
}

void TimelineDirector::Play() {
    if (!timeline) {
        Log::Warning(gameObject()->Path() + ": TimelineDirector has no timeline to play");
        return;
    }
    playing_ = timeline.Shared();
    ++playCount_;
    state_ = State::Playing;
    time_ = 0.0f;
    next_ = 0;
}

void TimelineDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    assert(asset);
    const std::string name = asset->name;
    timeline = AssetRef<TimelineAsset>(std::move(asset), name);
    Play();
}

void TimelineDirector::Stop() {
    ++playCount_;
    state_ = State::Stopped;
    time_ = 0.0f;
    next_ = 0;
}

void TimelineDirector::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void TimelineDirector::Resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void TimelineDirector::SetTime(float seconds) {
    if (!playing_) return;
    time_ = std::clamp(seconds, 0.0f, playing_->duration);
    next_ = 0;
    while (next_ < playing_->markers.size() && playing_->markers[next_].time <= time_) ++next_;
}

void TimelineDirector::Advance(float seconds) {
    // A marker's call may Play, Stop or destroy; the play it belonged to then ends here.
    std::shared_ptr<TimelineAsset> asset = playing_;
    std::shared_ptr<Component> keep = shared_from_this();
    const int play = playCount_;
    time_ = std::min(time_ + std::max(seconds, 0.0f), asset->duration);
    while (next_ < asset->markers.size() && asset->markers[next_].time <= time_) {
        const size_t index = next_++;
        Fire(asset->markers[index], index);
        if (playCount_ != play || IsDestroyed()) return;
    }
    if (time_ >= asset->duration) {
        state_ = State::Stopped;
        if (onFinished) onFinished();
    }
}

void TimelineDirector::Fire(const TimelineMarker& marker, size_t index) {
    const std::string where = gameObject()->Path() + ": timeline '" + playing_->name + "' markers[" +
                              std::to_string(index) + "] '" + marker.name + "'";
    if (marker.kind == TimelineMarker::Kind::Signal) {
        auto it = receivers_.find(marker.name);
        if (it == receivers_.end()) {
            Log::Warning(where + ": no receiver for the signal");
            return;
        }
        std::function<void()> call = it->second; // the receiver may remove itself
        World::Guard(gameObject(), "signal " + marker.name, call);
        return;
    }
    GameObject* root = bindingRoot ? bindingRoot.Get() : gameObject();
    GameObject* target = marker.path.starts_with('/') ? world().Find(marker.path.substr(1)) : root->FindPath(marker.path);
    Animator* animator = target ? target->GetComponent<Animator>() : nullptr;
    if (!animator) {
        Log::Warning(where + ": no Animator at '" + marker.path + "'");
        return;
    }
    if (marker.kind == TimelineMarker::Kind::SetBool)
        animator->SetBool(marker.name, marker.value);
    else
        animator->SetTrigger(marker.name);
}

void TimelineDirector::SetReceiver(const std::string& signal, std::function<void()> call) {
    receivers_[signal] = std::move(call);
}

void TimelineDirector::RemoveReceiver(const std::string& signal) { receivers_.erase(signal); }

} // namespace engine
