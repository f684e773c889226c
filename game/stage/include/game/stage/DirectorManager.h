#pragma once
#include <string>

#include "engine/anim/TimelineDirector.h"
#include "game/foundation/Singleton.h"

namespace Manager {

// Plays the romance timelines, its direct children named by the scene they play, and holds the
// photo moment: the freeze with sparkles, flash lights and sounds, then the photo, the scene's
// events and, through an optional interstitial, the skip popup. The match's end stops the one
// started last.
class DirectorManager : public Misc::Singleton<DirectorManager> {
public:
    ENGINE_COMPONENT(DirectorManager)

    static constexpr float kPhotoSeconds = 2.0f;

    // The timeline started last: the one the freeze and the victory reset act on.
    engine::Handle<engine::TimelineDirector> playableDirector;

    // Gives every timeline the operations its signals call.
    void AwakeHook() override;

    void PlayTimeLine(const std::string& name);
    void StopTimeLine();
    void PauseTimeline();
    void StopVfx();

    // The objects the timelines reach by "@name": the main camera.
    void BindStage(engine::TimelineDirector& director) const;
    engine::TimelineDirector* Timeline(const std::string& name) const;
};

} // namespace Manager
