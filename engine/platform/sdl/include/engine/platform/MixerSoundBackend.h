#pragma once
#include <string>
#include <unordered_map>

#include "engine/platform/AppLifecycle.h"
#include "engine/ui/SoundPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

// Sound on the audio device through SDL2_mixer: 44.1 kHz stereo, effects on free channels, one
// music stream. Files load on first use and stay cached by path; a file that cannot be loaded is
// reported once and then skipped. Without an audio device (CI, a server) or the mixer library
// it warns once and stays silent. Everything pauses while the app is in the background.
class MixerSoundBackend : public ISoundBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMixChannels = 16; // effects that can sound at once

    MixerSoundBackend();
    ~MixerSoundBackend() override;
    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

    // Loads the mixer library if it is not yet, which the constructor does too: from any thread,
    // so that no frame waits for the libraries it brings.
    static void OpenLibrary();

    // Whether the audio device opened.
    bool IsOpen() const { return open_; }

    void Play(const std::string& file, float volume) override;
    void PlayMusic(const std::string& file, bool loop, float volume) override;
    void Stop() override;
    void SetMusicVolume(float volume) override;

    void OnBackground();
    void OnForeground();

private:
    Mix_Chunk* Chunk(const std::string& file);
    Mix_Music* Music(const std::string& file);

    const MixerLibrary* mix_ = nullptr;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_; // null: failed, reported already
    std::unordered_map<std::string, Mix_Music*> music_;
    Connection lifecycle_;
};

} // namespace engine
