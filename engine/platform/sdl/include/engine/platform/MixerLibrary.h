#pragma once
#include <string>

#include <SDL2/SDL_mixer.h>

namespace engine {

// SDL2_mixer, opened at run time rather than linked: the mixer brings a score of codec and
// audio-server libraries with it, and the window's first frame should not wait for the dynamic
// linker to load and relocate them. It opens once and stays open for the process.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_ResumeMusic) ResumeMusic;

    // The library, or null with the reason in `why` when it or one of its functions is missing.
    // Safe from any thread: the first call opens it, the rest wait for that and share it.
    static const MixerLibrary* Open(std::string& why);
};

} // namespace engine
