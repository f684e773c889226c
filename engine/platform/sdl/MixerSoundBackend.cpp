#include "engine/platform/MixerSoundBackend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The mixer's own text for a missing file speaks of a null stream; say what a person can act on.
std::string LoadError(const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? std::string(Mix_GetError()) : std::string("no such file");
}

} // namespace

MixerSoundBackend::MixerSoundBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, 1024) != 0) {
        Log::Warning(std::string("no audio device, the game runs silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    open_ = true;
    lifecycle_ = AppLifecycle::Connect(*this);
    if (AppLifecycle::InBackground()) OnBackground();
}

MixerSoundBackend::~MixerSoundBackend() {
    if (!open_) return;
    lifecycle_.Disconnect();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [file, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSoundBackend::Chunk(const std::string& file) {
    auto [it, added] = chunks_.try_emplace(file, nullptr);
    if (added) {
        it->second = Mix_LoadWAV(file.c_str());
        if (!it->second) Log::Warning("cannot load the sound " + file + ": " + LoadError(file));
    }
    return it->second;
}

Mix_Music* MixerSoundBackend::Music(const std::string& file) {
    auto [it, added] = music_.try_emplace(file, nullptr);
    if (added) {
        it->second = Mix_LoadMUS(file.c_str());
        if (!it->second) Log::Warning("cannot load the music " + file + ": " + LoadError(file));
    }
    return it->second;
}

void MixerSoundBackend::Play(const std::string& file, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return;
    // The volume belongs to this play, so it goes on the channel (set before it starts), not on
    // the chunk that other plays share. With every channel busy the oldest sound gives way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerSoundBackend::PlayMusic(const std::string& file, bool loop, float volume) {
    if (!open_) return;
    Mix_Music* music = Music(file);
    if (!music) return;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) Log::Warning("cannot play the music " + file + ": " + Mix_GetError());
}

void MixerSoundBackend::Stop() {
    if (open_) Mix_HaltMusic();
}

void MixerSoundBackend::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void MixerSoundBackend::OnBackground() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerSoundBackend::OnForeground() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

} // namespace engine
