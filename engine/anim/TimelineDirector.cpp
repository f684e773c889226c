/*
 * Runs a timeline: it moves the play time, fires the markers that come due and applies the tracks.
 * Play resolves the track targets and notes their active flags. Each Update while playing then
 * goes through Advance, which fires markers first, calls Evaluate for the tracks, and at the
 * duration calls EndPlay and onFinished. EndPlay, also reached from Stop or a new Play, reverts
 * activations and fires the onStop cues. Cues can call back into the director, so playCount_ and
 * inPlay_ are set in an order that survives this.
 */
#include "engine/anim/TimelineDirector.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Eases in and out: 0 and 1 map to themselves with no slope there, and 0.25 gives 0.0625 * 2.5,
// about 0.156.
float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }

// The track's pose at `t`, from its first key on, holding the last.
void Pose(const TimelineTrack& track, float t, Transform& transform) {
    const auto& keys = track.keys;
    if (t < keys.front().time) return;
    // Stops on the last key at or before t. With equal times the later key wins, so the key after
    // it is strictly later than t and the division below is never by zero.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const TimelineKey& a = keys[i];
    // A next key marked cut is not blended towards. With keys at 1 and 3 and a cut on the second,
    // the first pose holds up to 3 and then jumps.
    const TimelineKey* b = i + 1 < keys.size() && !keys[i + 1].cut ? &keys[i + 1] : nullptr;
    const float u = b ? Smooth((t - a.time) / (b->time - a.time)) : 0.0f;
    // The next key's position is read without a test, which relies on the loader's rule that all
    // keys of a track have the same channels.
    if (a.position) transform.SetPosition(b ? glm::mix(*a.position, *b->position, u) : *a.position);
    if (a.rotation) {
        const glm::quat from = QuatFromEuler(*a.rotation);
        transform.SetRotation(b ? glm::slerp(from, QuatFromEuler(*b->rotation), u) : from);
    }
}

// Spans include their start but not their end, so at 2 only the second of [1, 2] and [2, 3] holds,
// and a span ending at the duration is off on the last frame.
bool InSpans(const TimelineTrack& track, float t) {
    return std::any_of(track.spans.begin(), track.spans.end(), [t](auto& s) { return s.first <= t && t < s.second; });
}

std::string CueName(const std::string& list, size_t index, const TimelineMarker& marker) {
    return list + "[" + std::to_string(index) + "] '" + marker.name + "'";
}

} // namespace

void TimelineDirector::Start() {
    if (playOnStart) Play();
}

void TimelineDirector::Update() {
    if (state_ == State::Playing) Advance(Time::deltaTime * speed * rootSpeed_);
    else Sleep(); // until Play or Resume
}

void TimelineDirector::Play() {
    if (!timeline) {
        Log::Warning(gameObject()->Path() + ": TimelineDirector has no timeline to play");
        return;
    }
    // A paused play still counts as in play. Ending it here reverts its activations before the new
    // play records wasActive, which would otherwise capture what the old timeline had set.
    if (inPlay_) EndPlay();
    WakeUp();
    // The play keeps its own reference, so assigning another asset to timeline does not change
    // what is running or what EndPlay reads.
    playing_ = timeline.Shared();
    ++playCount_;
    state_ = State::Playing;
    inPlay_ = true;
    time_ = 0.0f;
    rootSpeed_ = 1.0f;
    next_ = 0;
    tracks_.clear();
    for (size_t i = 0; i < playing_->tracks.size(); ++i) {
        const TimelineTrack& track = playing_->tracks[i];
        GameObject* target = Resolve(track.target);
        if (!target)
            Log::Warning(gameObject()->Path() + ": timeline '" + playing_->name + "' tracks[" + std::to_string(i) + "]: nothing at '" +
                         track.target + "'");
        // An unresolved target still gets an entry, because tracks_ and the asset's tracks are
        // matched by index.
        tracks_.push_back({Handle<GameObject>(target), target && target->ActiveSelf()});
    }
}

void TimelineDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    assert(asset);
    // Copied out before the pointer is moved from on the next line.
    const std::string name = asset->name;
    timeline = AssetRef<TimelineAsset>(std::move(asset), name);
    Play();
}

void TimelineDirector::Stop() {
    // The new count tells an Advance further up the call stack that its play is over. All the
    // resets come before EndPlay, since an onStop cue may start a new play that a later reset
    // would wipe out.
    ++playCount_;
    state_ = State::Stopped;
    time_ = 0.0f;
    next_ = 0;
    if (inPlay_) EndPlay();
}

void TimelineDirector::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void TimelineDirector::Resume() {
    if (state_ == State::Paused) state_ = State::Playing;
    WakeUp();
}

void TimelineDirector::SetTime(float seconds) {
    if (!playing_) return;
    time_ = std::clamp(seconds, 0.0f, playing_->duration);
    // Counted afresh from the first marker, so jumps back work too: going from 5 to 2 makes the
    // markers after 2 due again.
    next_ = 0;
    while (next_ < playing_->markers.size() && playing_->markers[next_].time <= time_) ++next_;
}

void TimelineDirector::Advance(float seconds) {
    // A marker's call may Play, Stop or destroy; the play it belonged to then ends here (a
    // destroyed director stays in memory until the frame ends).
    std::shared_ptr<TimelineAsset> asset = playing_;
    const int play = playCount_;
    // A negative step counts as zero, so time does not run backwards here. The cap makes the last
    // step land exactly on the duration, where markers may also sit.
    time_ = std::min(time_ + std::max(seconds, 0.0f), asset->duration);
    while (next_ < asset->markers.size() && asset->markers[next_].time <= time_) {
        // next_ moves on before the call, so a SetTime made by the receiver is not overwritten and
        // the loop goes on from there.
        const size_t index = next_++;
        Fire(asset->markers[index], CueName("markers", index, asset->markers[index]));
        if (playCount_ != play || IsDestroyed()) return;
    }
    Evaluate();
    if (time_ >= asset->duration) {
        // Stopped is set before the onStop cues run, so a Play from one of them stays in force. It
        // also changes playCount_, and onFinished is then skipped for this play.
        state_ = State::Stopped;
        EndPlay();
        if (playCount_ == play && !IsDestroyed() && onFinished) onFinished();
    }
}

void TimelineDirector::Evaluate() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        GameObject* target = tracks_[i].target.Get();
        if (!target) continue;
        const TimelineTrack& track = playing_->tracks[i];
        if (track.kind == TimelineTrack::Kind::Activation) {
            const bool active = InSpans(track, time_);
            if (target->ActiveSelf() != active) target->SetActive(active);
        } else {
            Pose(track, time_, target->transform);
        }
    }
}

void TimelineDirector::EndPlay() {
    // Cleared first, so a Stop or Play called from an onStop cue does not enter EndPlay again for
    // the same play. The local asset and tracks keep this loop valid if that Play replaces the
    // members.
    inPlay_ = false;
    std::shared_ptr<TimelineAsset> asset = playing_;
    std::vector<TrackState> tracks = std::move(tracks_);
    tracks_.clear();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = asset->tracks[i];
        GameObject* target = tracks[i].target.Get();
        if (target && track.kind == TimelineTrack::Kind::Activation && track.revert) target->SetActive(tracks[i].wasActive);
    }
    for (size_t i = 0; i < asset->onStop.size(); ++i) Fire(asset->onStop[i], CueName("onStop", i, asset->onStop[i]));
}

// "@door" looks up the binding "door", "/Stage/Door" is searched from the world, and other paths
// start at bindingRoot or this object. An unregistered binding gives null.
GameObject* TimelineDirector::Resolve(const std::string& target) const {
    if (target.starts_with('@')) {
        auto it = bindings_.find(target.substr(1));
        return it == bindings_.end() ? nullptr : it->second.Get();
    }
    if (target.starts_with('/')) return world().Find(target.substr(1));
    GameObject* root = bindingRoot ? bindingRoot.Get() : gameObject();
    return root->FindPath(target);
}

GameObject* TimelineDirector::CueTarget(const TimelineMarker& marker) const { return Resolve(marker.path); }

void TimelineDirector::Fire(const TimelineMarker& marker, const std::string& cue) {
    const std::string where = gameObject()->Path() + ": timeline '" + playing_->name + "' " + cue;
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
    GameObject* target = CueTarget(marker);
    Animator* animator = target ? target->GetComponent<Animator>() : nullptr;
    if (!animator) {
        Log::Warning(where + ": no Animator at '" + marker.path + "'");
        return;
    }
    if (marker.kind == TimelineMarker::Kind::SetBool) animator->SetBool(marker.name, marker.value);
    else animator->SetTrigger(marker.name);
}

void TimelineDirector::SetReceiver(const std::string& signal, std::function<void()> call) { receivers_[signal] = std::move(call); }

void TimelineDirector::RemoveReceiver(const std::string& signal) { receivers_.erase(signal); }

void TimelineDirector::SetBinding(const std::string& name, GameObject* object) { bindings_[name] = Handle<GameObject>(object); }

// Checks the timeline that is set, not the one playing, and fires nothing. The answer depends on
// the receivers and bindings registered so far, so call it after they are set up.
std::vector<std::string> TimelineDirector::Problems() const {
    std::vector<std::string> problems;
    if (!timeline) return {"no timeline is set"};
    const TimelineAsset& asset = *timeline.Get();
    auto cue = [&](const std::string& list, size_t i, const TimelineMarker& m) {
        if (m.kind == TimelineMarker::Kind::Signal) {
            if (!HasReceiver(m.name)) problems.push_back(CueName(list, i, m) + ": no receiver for the signal");
            return;
        }
        GameObject* target = CueTarget(m);
        if (!target || !target->GetComponent<Animator>())
            problems.push_back(CueName(list, i, m) + ": no Animator at '" + m.path + "'");
    };
    for (size_t i = 0; i < asset.markers.size(); ++i) cue("markers", i, asset.markers[i]);
    for (size_t i = 0; i < asset.onStop.size(); ++i) cue("onStop", i, asset.onStop[i]);
    for (size_t i = 0; i < asset.tracks.size(); ++i) {
        const TimelineTrack& track = asset.tracks[i];
        const std::string entry = "tracks[" + std::to_string(i) + "] '" + track.target + "'";
        GameObject* target = Resolve(track.target);
        if (!target) problems.push_back(entry + ": no object there");
        else if (track.kind == TimelineTrack::Kind::Camera && !target->GetComponent<Camera>())
            problems.push_back(entry + ": a camera track's object needs a Camera");
    }
    return problems;
}

} // namespace engine
