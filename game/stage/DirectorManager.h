#pragma once
#include "engine/anim/TimelineDirector.h"
#include "engine/core/Fields.h"
#include "game/foundation/Singleton.h"

namespace Manager {

// Plays the romance timelines after a win; the match's end stops the one that played.
class DirectorManager : public Misc::Singleton<DirectorManager> {
public:
    ENGINE_COMPONENT(DirectorManager)

    engine::Handle<engine::TimelineDirector> playableDirector;

    void Reflect(engine::FieldVisitor& v) override { v.Field("playableDirector", playableDirector); }

    void StopTimeline() {
        if (auto* director = playableDirector.Get()) director->Stop();
    }
};

} // namespace Manager
