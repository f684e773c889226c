// Sound on SDL2_mixer under the dummy audio driver: effects and looping music from WAV files,
// pausing with the app, and a silent run when there is no audio device.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/MixerSoundBackend.h"

namespace {

using engine::LogLevel;

// A mono 16-bit 44.1 kHz tone of that length.
void WriteWav(const std::filesystem::path& path, double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. A 0.1 s file has 4410 samples, so 8820 data bytes and a
    // size of 8856.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // Chunk length, PCM, one channel, sample rate, bytes a second, bytes a frame, bits a sample;
    // the comma operator keeps the writes in this order.
    u32(16), u16(1), u16(1), u32(44100), u32(44100 * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // 0.06 radians a sample is about 421 Hz. The value goes through a signed type first, since
    // converting a negative double straight to unsigned is undefined.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
}

class MixerSound : public testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps test processes running side by side out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("runway-sound-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        WriteWav(dir_ / "long.wav", 3.0);
        WriteWav(dir_ / "short.wav", 0.1);
    }
    void TearDown() override {
        engine::AppLifecycle::EnterForeground();
        std::filesystem::remove_all(dir_);
    }
    std::string File(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

bool PollUntil(const std::function<bool()>& condition, double seconds) {
    // Real time is measured because the mixer plays on its own thread, with no game frames to
    // step.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(MixerSound, PlaysEffectsAndMusicAndPausesWithTheApp) {
    // Set before the backend is built, because the device is opened during construction.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    engine::MixerSoundBackend sound;
    ASSERT_TRUE(sound.IsOpen()) << "the dummy audio driver always opens";

    sound.Play(File("long.wav"), 0.5f);
    sound.Play(File("long.wav"), 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2) << "two plays of one cached file sound together";

    sound.PlayMusic(File("short.wav"), false, 1.0f);
    EXPECT_TRUE(PollUntil([] { return !Mix_PlayingMusic(); }, 5.0)) << "music played once ends";
    sound.PlayMusic(File("short.wav"), true, 1.0f);
    // Four times the file's 0.1 s, so music that did not loop would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(Mix_PlayingMusic()) << "looping music goes on past its end";

    engine::AppLifecycle::EnterBackground();
    // The 3 s effects are still sounding after the half second or so spent on music, so both
    // channels are there to pause.
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_TRUE(Mix_PausedMusic());
    engine::AppLifecycle::EnterForeground();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_FALSE(Mix_PausedMusic());

    sound.Stop();
    EXPECT_FALSE(Mix_PlayingMusic());

    sound.Play(File("missing.wav"), 1.0f);
    sound.Play(File("missing.wav"), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot load the sound"), 1) << "a broken file is reported once";
}

TEST_F(MixerSound, WithoutAnAudioDeviceItWarnsOnceAndRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    // Capturing starts before the backend exists, so a warning from its constructor is counted
    // too.
    engine::LogCapture log;
    engine::MixerSoundBackend sound;
    EXPECT_FALSE(sound.IsOpen());
    sound.Play(File("long.wav"), 1.0f);
    sound.PlayMusic(File("long.wav"), true, 1.0f);
    sound.SetMusicVolume(0.5f);
    sound.Stop();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no audio device"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "nothing else is said";
}

} // namespace
