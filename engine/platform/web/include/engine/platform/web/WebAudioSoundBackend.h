#pragma once
#include <string>

#include "engine/platform/AppLifecycle.h"
#include "engine/ui/SoundPlayer.h"

namespace engine {

// Sound through the browser's Web Audio: files are read from the page's file system and decoded
// by the browser on first use (each kept by path), effects play on their own sources, one music
// source loops. No sound is made before the person's first tap (touchend or click): the audio
// context is made then, and the music asked for meanwhile starts. Everything pauses while the
// page is hidden.
class WebAudioSoundBackend : public ISoundBackend {
public:
    WebAudioSoundBackend();
    ~WebAudioSoundBackend() override;
    WebAudioSoundBackend(const WebAudioSoundBackend&) = delete;
    WebAudioSoundBackend& operator=(const WebAudioSoundBackend&) = delete;

    // Whether the browser offers Web Audio at all.
    bool IsOpen() const { return open_; }

    void Play(const std::string& file, float volume) override;
    void PlayMusic(const std::string& file, bool loop, float volume) override;
    void Stop() override;
    void SetMusicVolume(float volume) override;

    void OnBackground();
    void OnForeground();

private:
    bool open_ = false;
    Connection lifecycle_;
};

} // namespace engine
