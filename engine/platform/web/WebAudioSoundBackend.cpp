/*
 * Plays the game's effects and music through Web Audio. The class methods only forward to the
 * JavaScript functions here, which share one state object that web_audio_open puts on the page.
 * The others use that object unchecked, so the constructor opens it first, and the game's requests
 * pass only when open_ is set. Music goes through one lasting gain node, while an effect gets a
 * source and gain of its own.
 */
#include "engine/platform/web/WebAudioSoundBackend.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The JavaScript inside EM_JS is not C++: reflowing it breaks the page.
// clang-format off
// The audio state lives on the page: Module.runwayAudio. Its context is made on the first
// touchend or click (phones start sound for those, not for touchstart), so nothing plays before
// the person's first tap; what the game asked for meanwhile is only the music, started then.
EM_JS(int, web_audio_open, (), {
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return 0;
    var audio = {context: null, buffers: {}, music: null, musicGain: null, musicVolume: 1, wanted: null,
                 hidden: document.hidden};
    // A decoded buffer, or a promise of one; null once the file failed (reported once).
    audio.buffer = function(path) {
        // Tests for the key, not the value: a failed file is stored as null and still counts as
        // known, so it is not read or reported again.
        if (path in audio.buffers) return Promise.resolve(audio.buffers[path]);
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) {
            audio.buffers[path] = null;
            console.warn("cannot load the sound " + path + ": no such file");
            return Promise.resolve(null);
        }
        // decodeAudioData takes over the buffer it is given, so it gets a copy, cut to the file's
        // own bytes: a view at offset 8 of length 100 gives bytes 8 to 107.
        return audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
            .then(function(buffer) { audio.buffers[path] = buffer; return buffer; },
                  function(e) { audio.buffers[path] = null; console.warn("cannot decode the sound " + path + ": " + e); return null; });
    };
    audio.startMusic = function(path, loop) {
        if (audio.music) { audio.music.stop(); audio.music = null; }
        audio.musicPath = path;
        audio.buffer(path).then(function(buffer) {
            // Decoding ends later, and by then other music may have been asked for or all music
            // stopped. If B is requested while A decodes, musicPath is B when A arrives, and A is
            // dropped.
            if (!buffer || audio.musicPath !== path) return;
            var source = audio.context.createBufferSource();
            source.buffer = buffer;
            source.loop = loop;
            source.connect(audio.musicGain);
            audio.music = source;
            source.start();
        });
    };
    var names = ["touchend", "click", "keydown"];
    var unlock = function() {
        // Made once, on the first gesture. The gain has to exist before startMusic, whose source
        // connects to it, and it takes the volume set while there was no context.
        if (!audio.context) {
            audio.context = new AudioContext();
            audio.musicGain = audio.context.createGain();
            audio.musicGain.gain.value = audio.musicVolume;
            audio.musicGain.connect(audio.context.destination);
            if (audio.wanted) audio.startMusic(audio.wanted.path, audio.wanted.loop);
            audio.wanted = null;
        }
        if (audio.hidden) { audio.context.suspend(); return; }
        if (audio.context.state === "suspended") audio.context.resume();
        // resume() finishes later, so the context may not be running yet; the listeners stay until
        // a gesture finds it running.
        if (audio.context.state === "running")
            names.forEach(function(name) { window.removeEventListener(name, unlock, true); });
    };
    names.forEach(function(name) { window.addEventListener(name, unlock, true); });
    Module.runwayAudio = audio;
    return 1;
});

EM_JS(void, web_audio_play, (const char* file, float volume, int music, int loop), {
    var audio = Module.runwayAudio;
    var path = UTF8ToString(file);
    if (music) {
        audio.musicVolume = volume;
        // Only the latest request is kept, so a second one before the first tap replaces the
        // first.
        if (!audio.context) { audio.wanted = {path: path, loop: !!loop}; return; }
        audio.musicGain.gain.value = volume;
        audio.startMusic(path, !!loop);
        return;
    }
    if (!audio.context || audio.context.state !== "running") return; // an effect is of its moment
    audio.buffer(path).then(function(buffer) {
        if (!buffer) return;
        var source = audio.context.createBufferSource();
        source.buffer = buffer;
        var gain = audio.context.createGain();
        gain.gain.value = volume;
        source.connect(gain);
        gain.connect(audio.context.destination);
        source.start();
    });
});

// Clears music at each stage it can be in: waiting for the context, being decoded, or playing.
EM_JS(void, web_audio_stop_music, (), {
    var audio = Module.runwayAudio;
    audio.wanted = null;
    audio.musicPath = null;
    if (audio.music) { audio.music.stop(); audio.music = null; }
});

EM_JS(void, web_audio_music_volume, (float volume), {
    var audio = Module.runwayAudio;
    audio.musicVolume = volume;
    if (audio.musicGain) audio.musicGain.gain.value = volume;
});

// The flag is kept even without a context, so one made while hidden is suspended at once by
// unlock.
EM_JS(void, web_audio_pause, (int paused), {
    var audio = Module.runwayAudio;
    audio.hidden = !!paused;
    if (!audio.context) return;
    if (paused) audio.context.suspend(); else audio.context.resume();
});
// clang-format on

} // namespace

WebAudioSoundBackend::WebAudioSoundBackend() {
    open_ = web_audio_open() != 0;
    if (!open_) {
        Log::Warning("this browser has no Web Audio, the game runs silent");
        return;
    }
    lifecycle_ = AppLifecycle::Connect(*this);
    // The app may already be in the background when the backend is made, so the present state is
    // checked as well.
    if (AppLifecycle::InBackground()) OnBackground();
}

// Disconnects before the object goes, so no lifecycle call reaches it afterwards. The page's audio
// state and context stay; only the music is stopped.
WebAudioSoundBackend::~WebAudioSoundBackend() {
    if (!open_) return;
    lifecycle_.Disconnect();
    web_audio_stop_music();
}

void WebAudioSoundBackend::Play(const std::string& file, float volume) {
    if (open_) web_audio_play(file.c_str(), volume, 0, 0);
}

void WebAudioSoundBackend::PlayMusic(const std::string& file, bool loop, float volume) {
    if (open_) web_audio_play(file.c_str(), volume, 1, loop ? 1 : 0);
}

void WebAudioSoundBackend::Stop() {
    if (open_) web_audio_stop_music();
}

void WebAudioSoundBackend::SetMusicVolume(float volume) {
    if (open_) web_audio_music_volume(volume);
}

void WebAudioSoundBackend::OnBackground() { web_audio_pause(1); }

void WebAudioSoundBackend::OnForeground() { web_audio_pause(0); }

} // namespace engine
