#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Plays one timeline on game time times `speed` times the root speed (0 freezes it on its frame:
// it still plays, holding its tracks where they are). Each marker fires once, in time order, on
// the frame the play time reaches it; a marker at 0 fires on the first frame after Play. Tracks
// pose and show their objects every frame of the play. At the end the play stops (time held at
// the duration), onStop cues fire and onFinished runs; Stop fires the onStop cues too. Signals go
// to the receiver registered under their name; one without a receiver is logged.
class TimelineDirector : public Component {
public:
    ENGINE_COMPONENT(TimelineDirector)

    AssetRef<TimelineAsset> timeline;
    bool playOnStart = false;
    float speed = 1.0f;
    Handle<GameObject> bindingRoot; // where cue and track paths start; null: this object

    void Reflect(FieldVisitor& v) override {
        v.Field("timeline", timeline);
        v.Field("playOnStart", playOnStart);
        v.Field("speed", speed);
        v.Field("bindingRoot", bindingRoot);
    }

    std::function<void()> onFinished;

    void Start() override;
    void Update() override;

    // Plays `timeline` from its start, at root speed 1.
    void Play();
    // Makes `asset` this director's timeline and plays it from its start.
    void Play(std::shared_ptr<TimelineAsset> asset);
    // Back to the start; nothing more fires until the next Play.
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    // The speed of the play itself, on top of `speed`; every Play starts it at 1.
    void SetRootSpeed(float value) { rootSpeed_ = value; }
    float RootSpeed() const { return rootSpeed_; }

    float CurrentTime() const { return time_; }
    // Jumps without firing what lies between; markers at or before `seconds` count as passed.
    void SetTime(float seconds);

    void SetReceiver(const std::string& signal, std::function<void()> call);
    void RemoveReceiver(const std::string& signal);
    bool HasReceiver(const std::string& signal) const { return receivers_.count(signal) != 0; }
    // The object a track's "@name" target stands for.
    void SetBinding(const std::string& name, GameObject* object);

    // What the timeline names and this director cannot reach: targets, animators, receivers.
    std::vector<std::string> Problems() const;

private:
    enum class State { Stopped, Playing, Paused };
    struct TrackState {
        Handle<GameObject> target;
        bool wasActive = false; // activation: the object's own state before the play
    };

    void Advance(float seconds);
    void Fire(const TimelineMarker& marker, const std::string& where);
    void Evaluate();
    void EndPlay();
    GameObject* Resolve(const std::string& target) const;
    GameObject* CueTarget(const TimelineMarker& marker) const;

    std::shared_ptr<TimelineAsset> playing_;
    std::map<std::string, std::function<void()>> receivers_;
    std::map<std::string, Handle<GameObject>> bindings_;
    std::vector<TrackState> tracks_;
    State state_ = State::Stopped;
    bool inPlay_ = false; // from Play until its onStop cues have fired
    float time_ = 0.0f;
    float rootSpeed_ = 1.0f;
    size_t next_ = 0;   // first marker not yet fired
    int playCount_ = 0; // tells a callback's Play or Stop from the play that called it
};

} // namespace engine
