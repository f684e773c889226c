/*
 * Plays effects and music through the mixer's function table, falling silent when sound cannot
 * start. The constructor needs the library, SDL's audio subsystem and the device in that order,
 * and sets open_ once all three are there; playing, stopping and volume calls do nothing without
 * it. A path becomes a loaded chunk or music through the caches, which own what they hold until
 * the destructor. Lifecycle events are connected only after the device opens, so their handlers
 * use mix_ unchecked.
 */
#include "engine/platform/MixerSoundBackend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/MixerLibrary.h"

namespace engine {
namespace {

// Clamped before scaling to the mixer's range of 0 to 128: 0.5 gives 64 and 1.7 gives 128. A
// negative value must not get through, since the mixer takes it as a question and leaves the
// volume as it was.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The mixer's own text for a missing file speaks of a null stream; say what a person can act on.
std::string LoadError(const std::string& file) {
    // The error_code form keeps a failed lookup from throwing; it then reads as a missing file.
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? std::string(SDL_GetError()) : std::string("no such file");
}

} // namespace

void MixerSoundBackend::OpenLibrary() {
    // The reason is dropped here because the constructor gets the same one from Open and logs it.
    std::string why;
    MixerLibrary::Open(why);
}

MixerSoundBackend::MixerSoundBackend() {
    std::string why;
    mix_ = MixerLibrary::Open(why);
    if (!mix_) {
        Log::Warning("no sound library, the game runs silent: " + why);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, 1024) != 0) {
        Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        // The destructor returns early while open_ is false, so the subsystem is given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->AllocateChannels(kMixChannels);
    open_ = true;
    lifecycle_ = AppLifecycle::Connect(*this);
    // The connection reports changes, so a backend made while the app is already away pauses
    // itself.
    if (AppLifecycle::InBackground()) OnBackground();
}

MixerSoundBackend::~MixerSoundBackend() {
    if (!open_) return;
    // Order matters: no lifecycle call may reach a closed mixer, playback stops before its data is
    // freed, and the data goes before the device closes.
    lifecycle_.Disconnect();
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [file, chunk] : chunks_) mix_->FreeChunk(chunk);
    for (auto& [file, music] : music_) mix_->FreeMusic(music);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSoundBackend::Chunk(const std::string& file) {
    // The null entry goes in before loading, so a failed file stays null and later calls neither
    // read the disk nor log again.
    auto [it, added] = chunks_.try_emplace(file, nullptr);
    if (added) {
        // The final 1 has the mixer close the file stream itself, whether or not the load
        // succeeds.
        it->second = mix_->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!it->second) Log::Warning("cannot load the sound " + file + ": " + LoadError(file));
    }
    return it->second;
}

Mix_Music* MixerSoundBackend::Music(const std::string& file) {
    auto [it, added] = music_.try_emplace(file, nullptr);
    if (added) {
        it->second = mix_->LoadMUS(file.c_str());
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
    int channel = mix_->GroupAvailable(-1);
    if (channel < 0) channel = mix_->GroupOldest(-1);
    if (channel < 0) return;
    mix_->Volume(channel, MixVolume(volume));
    // Here 0 means no repeats, so the sound plays once, and -1 sets no time limit. PlayMusic
    // counts differently: 1 is one play and -1 repeats without end.
    mix_->PlayChannelTimed(channel, chunk, 0, -1);
}

void MixerSoundBackend::PlayMusic(const std::string& file, bool loop, float volume) {
    if (!open_) return;
    Mix_Music* music = Music(file);
    if (!music) return;
    mix_->VolumeMusic(MixVolume(volume));
    if (mix_->PlayMusic(music, loop ? -1 : 1) != 0) Log::Warning("cannot play the music " + file + ": " + SDL_GetError());
}

void MixerSoundBackend::Stop() {
    if (open_) mix_->HaltMusic();
}

void MixerSoundBackend::SetMusicVolume(float volume) {
    if (open_) mix_->VolumeMusic(MixVolume(volume));
}

void MixerSoundBackend::OnBackground() {
    mix_->Pause(-1);
    mix_->PauseMusic();
}

void MixerSoundBackend::OnForeground() {
    mix_->Resume(-1);
    mix_->ResumeMusic();
}

} // namespace engine
