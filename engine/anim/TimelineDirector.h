#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Plays one timeline on game time times `speed` (0 freezes it). Each marker fires once, in time
// order, on the frame the play time reaches it; a marker at 0 fires on the first frame after
// Play. At the end the play stops (time held at the duration) and onFinished runs. Signals go to
// the receiver registered under their name; one without a receiver is logged.
class TimelineDirector : public Component {
public:
    ENGINE_COMPONENT(TimelineDirector)

    AssetRef<TimelineAsset> timeline;
    bool playOnStart = false;
    float speed = 1.0f;
    Handle<GameObject> bindingRoot; // where cue paths start; null: this object

    void Reflect(FieldVisitor& v) override {
        v.Field("timeline", timeline);
        v.Field("playOnStart", playOnStart);
        v.Field("speed", speed);
        v.Field("bindingRoot", bindingRoot);
    }

    std::function<void()> onFinished;

    void Start() override;
    void Update() override;

    // Plays `timeline` from its start.
    void Play();
    // Makes `asset` this director's timeline and plays it from its start.
    void Play(std::shared_ptr<TimelineAsset> asset);
    // Back to the start; nothing more fires until the next Play.
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    float CurrentTime() const { return time_; }
    // Jumps without firing what lies between; markers at or before `seconds` count as passed.
    void SetTime(float seconds);

    void SetReceiver(const std::string& signal, std::function<void()> call);
    void RemoveReceiver(const std::string& signal);

private:
    enum class State { Stopped, Playing, Paused };

    void Advance(float seconds);
    void Fire(const TimelineMarker& marker, size_t index);

    std::shared_ptr<TimelineAsset> playing_;
    std::map<std::string, std::function<void()>> receivers_;
    State state_ = State::Stopped;
    float time_ = 0.0f;
    size_t next_ = 0;  // first marker not yet fired
    int playCount_ = 0; // tells a callback's Play or Stop from the play that called it
};

} // namespace engine
