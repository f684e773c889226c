#pragma once
#include <string>

#include "game/foundation/Singleton.h"

namespace Manager {

// Plays every sound of the game by name from the "General" category.
class AudioManager : public Misc::Singleton<AudioManager> {
public:
    ENGINE_COMPONENT(AudioManager)

    static constexpr const char* kCategory = "General";

    void AwakeHook() override { Misc::Singleton<AudioManager>::AwakeHook(); }

    void PlayBgAudio() { PlayEffect("bg"); }
    void PlayCheers() { PlayEffect("cheers"); }
    void PlayEffect(const std::string& soundName);
};

} // namespace Manager
