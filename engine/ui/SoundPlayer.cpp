/*
 * Plays named sounds and music from a sound list through a replaceable backend. Play and PlayMusic
 * look up the entry with Resolve, work out its volume, pass it to the backend if one is set and
 * log it with Record, so the log fills even when nothing is audible. The current player, the
 * backend and the mute flag are process-wide statics rather than members, so a backend or a mute
 * outlives the player it was set under.
 */
#include "engine/ui/SoundPlayer.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Session.h"

namespace engine {
namespace {

Handle<SoundPlayer>& CurrentPlayer() {
    static Handle<SoundPlayer> player;
    return player;
}

// The backend is not a piece: the window or the page that sets it takes it away.
const Session::Piece piece("current sound player", [] { CurrentPlayer() = {}; });

std::shared_ptr<ISoundBackend>& Backend() {
    static std::shared_ptr<ISoundBackend> backend;
    return backend;
}

bool& MutedFlag() {
    static bool muted = false;
    return muted;
}

} // namespace

void SoundPlayer::SetMuted(bool muted) {
    if (MutedFlag() == muted) return;
    MutedFlag() = muted;
    SoundPlayer* player = Current();
    // Muting silences the music without stopping it. Unmuting sends the product of both volumes
    // again, e.g. 0.5 * 0.8 = 0.4; with no current player it sends 0.
    if (Backend()) Backend()->SetMusicVolume(muted || !player ? 0.0f : player->musicVolume_ * player->musicEntryVolume_);
}

bool SoundPlayer::Muted() { return MutedFlag(); }

void SoundPlayer::Reflect(FieldVisitor& v) {
    v.Field("soundList", soundList);
    v.Field("volume", volume_);
    v.Field("musicVolume", musicVolume_);
}

void SoundPlayer::Awake() {
    // The last player to wake becomes the current one.
    CurrentPlayer() = this;
    // Reflect hands the fields over unchecked, so out-of-range values are brought into 0 to 1
    // here.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    musicVolume_ = std::clamp(musicVolume_, 0.0f, 1.0f);
}

void SoundPlayer::OnDestroy() {
    // Another player may have become current since, and its handle must stay.
    if (CurrentPlayer() == this) CurrentPlayer().Reset();
    if (!music_.empty() && Backend()) Backend()->Stop();
}

SoundPlayer* SoundPlayer::Current() { return CurrentPlayer() ? CurrentPlayer().Get() : nullptr; }

void SoundPlayer::SetBackend(std::shared_ptr<ISoundBackend> backend) { Backend() = std::move(backend); }

const SoundEntry* SoundPlayer::Resolve(const std::string& category, const std::string& name) const {
    const SoundEntry* entry = soundList ? soundList->Entry(category, name) : nullptr;
    if (!entry)
        Log::Warning(gameObject()->Path() + ": SoundPlayer: no sound " + category + "/" + name + " in the sound list \"" +
                     soundList.Name() + "\"");
    return entry;
}

std::string SoundPlayer::DevicePath(const std::string& file) const {
    return AssetDB::HasCurrent() ? (AssetDB::Current().Root() / file).string() : file;
}

void SoundPlayer::Record(PlayedSound sound) {
    if (played_.size() == kMaxRecorded) played_.pop_front();
    played_.push_back(std::move(sound));
}

bool SoundPlayer::Play(const std::string& category, const std::string& name) {
    const SoundEntry* entry = Resolve(category, name);
    if (!entry) return false;
    // A looping entry counts as music even through Play, so it takes the music volume, not the
    // sound volume.
    if (entry->loop) {
        StartMusic(category, name, *entry, true);
        return true;
    }
    const float volume = volume_ * entry->volume;
    if (Backend() && !Muted()) Backend()->Play(DevicePath(entry->file), volume);
    Record({category, name, entry->file, false, false, volume});
    return true;
}

bool SoundPlayer::PlayMusic(const std::string& category, const std::string& name, bool loop) {
    const SoundEntry* entry = Resolve(category, name);
    if (!entry) return false;
    StartMusic(category, name, *entry, loop);
    return true;
}

void SoundPlayer::StartMusic(const std::string& category, const std::string& name, const SoundEntry& entry, bool loop) {
    musicEntryVolume_ = entry.volume;
    const float volume = musicVolume_ * musicEntryVolume_;
    // Muted music still starts, at volume 0, so that SetMuted(false) can bring it up later. The
    // record below keeps the unmuted volume.
    if (Backend()) Backend()->PlayMusic(DevicePath(entry.file), loop, Muted() ? 0.0f : volume);
    music_ = category + "/" + name;
    Record({category, name, entry.file, true, loop, volume});
}

void SoundPlayer::StopMusic() {
    if (music_.empty()) return;
    music_.clear();
    if (Backend()) Backend()->Stop();
}

// Counts from the next Play; nothing is sent to the backend for sounds already started.
void SoundPlayer::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundPlayer::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // While muted the new value is only stored, and SetMuted(false) sends it.
    if (Backend() && !Muted()) Backend()->SetMusicVolume(musicVolume_ * musicEntryVolume_);
}

} // namespace engine
