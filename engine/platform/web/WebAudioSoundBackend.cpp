#include "engine/platform/web/WebAudioSoundBackend.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The audio state lives on the page: Module.runwayAudio.
EM_JS(int, web_audio_open, (), {
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return 0;
    var audio = {context: new AudioContext(), buffers: {}, music: null, musicGain: null, hidden: false};
    audio.musicGain = audio.context.createGain();
    audio.musicGain.connect(audio.context.destination);
    // A decoded buffer, or a promise of one; null once the file failed (reported once).
    audio.buffer = function(path) {
        if (path in audio.buffers) return Promise.resolve(audio.buffers[path]);
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) {
            audio.buffers[path] = null;
            console.warn("cannot load the sound " + path + ": no such file");
            return Promise.resolve(null);
        }
        return audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
            .then(function(buffer) { audio.buffers[path] = buffer; return buffer; },
                  function(e) { audio.buffers[path] = null; console.warn("cannot decode the sound " + path + ": " + e); return null; });
    };
    var unlock = function() { if (!audio.hidden && audio.context.state === "suspended") audio.context.resume(); };
    ["pointerdown", "touchend", "keydown"].forEach(function(name) { window.addEventListener(name, unlock, true); });
    Module.runwayAudio = audio;
    return 1;
});

EM_JS(void, web_audio_play, (const char* file, float volume, int music, int loop), {
    var audio = Module.runwayAudio;
    var path = UTF8ToString(file);
    if (music) {
        if (audio.music) { audio.music.stop(); audio.music = null; }
        audio.musicGain.gain.value = volume;
        audio.musicPath = path;
    }
    audio.buffer(path).then(function(buffer) {
        if (!buffer || (music && audio.musicPath !== path)) return;
        var source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = !!loop;
        if (music) {
            source.connect(audio.musicGain);
            audio.music = source;
        } else {
            var gain = audio.context.createGain();
            gain.gain.value = volume;
            source.connect(gain);
            gain.connect(audio.context.destination);
        }
        source.start();
    });
});

EM_JS(void, web_audio_stop_music, (), {
    var audio = Module.runwayAudio;
    audio.musicPath = null;
    if (audio.music) { audio.music.stop(); audio.music = null; }
});

EM_JS(void, web_audio_music_volume, (float volume), { Module.runwayAudio.musicGain.gain.value = volume; });

EM_JS(void, web_audio_pause, (int paused), {
    var audio = Module.runwayAudio;
    audio.hidden = !!paused;
    if (paused) audio.context.suspend(); else audio.context.resume();
});

} // namespace

WebAudioSoundBackend::WebAudioSoundBackend() {
    open_ = web_audio_open() != 0;
    if (!open_) {
        Log::Warning("this browser has no Web Audio, the game runs silent");
        return;
    }
    lifecycle_ = AppLifecycle::Connect(*this);
    if (AppLifecycle::InBackground()) OnBackground();
}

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
