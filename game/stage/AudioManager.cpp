/*
 * Forwards a sound name to the current sound player, doing nothing without one.
 */
#include "game/stage/AudioManager.h"

#include "engine/ui/SoundPlayer.h"

namespace Manager {

void AudioManager::PlayEffect(const std::string& soundName) {
    if (auto* player = engine::SoundPlayer::Current()) player->Play(kCategory, soundName);
}

} // namespace Manager
