#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/assets/AssetDB.h"
#include "engine/core/Component.h"
#include "engine/ui/SoundList.h"

namespace engine {

// Plays files on the audio device. Paths are absolute (or as the content folder gives them);
// volumes are in [0, 1].
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    virtual void Play(const std::string& file, float volume) = 0;
    // Replaces the music playing, if any.
    virtual void PlayMusic(const std::string& file, bool loop, float volume) = 0;
    // Stops the music.
    virtual void Stop() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// One sound or music start, as the player records it.
struct PlayedSound {
    std::string category;
    std::string name;
    std::string file; // as the sound list gives it
    bool music = false;
    bool loop = false;
    float volume = 1.0f;
};

// Named sounds in categories, from a SoundList asset. Every play is recorded (the latest
// kMaxRecorded of them), with or without a backend: headless runs have none, and tests and state
// dumps read the record.
class SoundPlayer : public Component {
public:
    ENGINE_COMPONENT(SoundPlayer)

    static constexpr size_t kMaxRecorded = 1024;

    AssetRef<SoundList> soundList;

    void Reflect(FieldVisitor& v) override;
    // Becomes Current.
    void Awake() override;
    void OnDestroy() override;

    // The player that woke last and still exists, or null.
    static SoundPlayer* Current();
    // The audio device for every player; null for none (headless).
    static void SetBackend(std::shared_ptr<ISoundBackend> backend);

    // An unknown sound is reported as a warning and plays nothing; returns whether it played.
    // A sound the list marks as looping starts as looping music; any other plays as an effect.
    bool Play(const std::string& category, const std::string& name);
    bool PlayMusic(const std::string& category, const std::string& name, bool loop = true);
    void StopMusic();

    float Volume() const { return volume_; }
    void SetVolume(float volume); // sound effects; clamped to [0, 1]
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume); // clamped to [0, 1]

    // Silences every player's sound and music at the device, while the game goes on playing
    // (and recording) them, so unmuting brings the music back where it is.
    static void SetMuted(bool muted);
    static bool Muted();

    bool IsMusicPlaying() const { return !music_.empty(); }
    // "category/name" of the music playing, or "" when none.
    const std::string& CurrentMusic() const { return music_; }

    const std::deque<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    const SoundEntry* Resolve(const std::string& category, const std::string& name) const;
    std::string DevicePath(const std::string& file) const;
    void StartMusic(const std::string& category, const std::string& name, const SoundEntry& entry, bool loop);
    void Record(PlayedSound sound);

    float volume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::string music_;
    float musicEntryVolume_ = 1.0f; // the playing music's own loudness, kept under volume changes
    std::deque<PlayedSound> played_;
};

} // namespace engine
