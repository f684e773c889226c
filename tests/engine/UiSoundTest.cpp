/*
 * Checks SoundPlayer from two sides: the record it keeps of its plays, and the calls that reach a
 * sound device, which a recording backend stands in for. A play is looked up by category and name
 * in a sound list written to the temp content folder, then recorded and, when a backend is set,
 * passed on with its final volume. The backend and the mute are static and outlive a player, so
 * the fixture resets them after each test. The last test skips the player and feeds broken lists
 * straight to the parser.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/ui/SoundPlayer.h"
#include "tests/engine/UiTestSupport.h"

namespace engine::ui_test {
namespace {

// Turns each device call into one line of text, so a test can compare the whole sequence at once,
// including its order and any call that should not have happened.
class RecordingBackend : public ISoundBackend {
public:
    void Play(const std::string& file, float volume) override { calls.push_back("play " + file + " " + Vol(volume)); }
    void PlayMusic(const std::string& file, bool loop, float volume) override {
        calls.push_back("music " + file + (loop ? " loop " : " once ") + Vol(volume));
    }
    void Stop() override { calls.push_back("stop"); }
    void SetMusicVolume(float volume) override { calls.push_back("music volume " + Vol(volume)); }

    // Rounds to whole percent so that float noise cannot break a comparison: 0.8 gives 80.5 before
    // the cast, which truncates to 80. Correct for volumes of zero and above.
    static std::string Vol(float v) { return std::to_string(static_cast<int>(v * 100.0f + 0.5f)); }
    std::vector<std::string> calls;
};

class UiSound : public testing::Test {
protected:
    void SetUp() override {
        // An entry is either a bare file name or an object that adds looping and its own volume;
        // `bg` covers the second form.
        ui.content().Write("data/SoundList/Sounds.json", R"({"categories": {
            "General": {"click": "sounds/click.ogg", "win": "sounds/win.ogg",
                        "bg": {"file": "sounds/bg.wav", "loop": true, "volume": 0.5}},
            "Music": {"menu": "music/menu.ogg"}}})");
        player = ui.world().CreateObject("Audio")->AddComponent<SoundPlayer>();
        // The reference holds the file's name without folder or extension: "Sounds" stands for
        // data/SoundList/Sounds.json.
        player->soundList = AssetRef<SoundList>("Sounds");
    }
    void TearDown() override {
        SoundPlayer::SetMuted(false);
        SoundPlayer::SetBackend(nullptr);
    }

    // The device receives full paths, while the record keeps the path as written in the list.
    std::string Abs(const std::string& file) const { return (ui.content().Root() / file).string(); }

    UiWorld ui;
    SoundPlayer* player = nullptr;
};

TEST_F(UiSound, HeadlessPlaysAreRecorded) {
    EXPECT_EQ(SoundPlayer::Current(), player);
    player->SetVolume(0.5f);
    EXPECT_TRUE(player->Play("General", "click"));
    EXPECT_TRUE(player->PlayMusic("Music", "menu", false));
    EXPECT_EQ(player->CurrentMusic(), "Music/menu");
    player->StopMusic();
    EXPECT_FALSE(player->IsMusicPlaying());

    // An assertion, not an expectation, because the indexing below would run past the end of a
    // shorter record. Stopping the music adds no entry.
    ASSERT_EQ(player->Played().size(), 2u);
    const PlayedSound& click = player->Played()[0];
    EXPECT_EQ(click.category, "General");
    EXPECT_EQ(click.name, "click");
    EXPECT_EQ(click.file, "sounds/click.ogg");
    EXPECT_FALSE(click.music);
    EXPECT_EQ(click.volume, 0.5f);
    const PlayedSound& music = player->Played()[1];
    EXPECT_TRUE(music.music);
    EXPECT_FALSE(music.loop);
    EXPECT_EQ(music.file, "music/menu.ogg");
}

TEST_F(UiSound, BackendGetsContentPathsAndVolumes) {
    auto backend = std::make_shared<RecordingBackend>();
    SoundPlayer::SetBackend(backend);
    player->SetVolume(2.0f); // clamped
    player->SetMusicVolume(0.25f);
    player->Play("General", "win");
    player->PlayMusic("Music", "menu");
    player->StopMusic();
    player->StopMusic(); // nothing playing: nothing to stop
    // SetMusicVolume reaches the device at once, even with no music playing, whereas SetVolume
    // shows only in the next effect's own volume. PlayMusic loops unless told otherwise.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"music volume 25", "play " + Abs("sounds/win.ogg") + " 100",
                                                        "music " + Abs("music/menu.ogg") + " loop 25", "stop"}));
}

TEST_F(UiSound, LoopingEntryPlaysAsLoopingMusic) {
    auto backend = std::make_shared<RecordingBackend>();
    SoundPlayer::SetBackend(backend);
    player->SetVolume(0.8f);
    // The entry's loop flag sends this Play down the music path, so the device gets a music call
    // and no effect call.
    EXPECT_TRUE(player->Play("General", "bg"));
    EXPECT_EQ(player->CurrentMusic(), "General/bg");
    player->Play("General", "click"); // plain entries stay effects, the music plays on
    EXPECT_EQ(player->CurrentMusic(), "General/bg");
    player->SetMusicVolume(0.5f); // the entry's own loudness still applies
    player->StopMusic();
    // Music volume is the entry's volume times the player's music volume: 0.5 x 1 gives 50, then
    // 0.5 x 0.5 gives 25. The effects volume of 0.8 touches the click alone.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"music " + Abs("sounds/bg.wav") + " loop 50",
                                                        "play " + Abs("sounds/click.ogg") + " 80", "music volume 25", "stop"}));

    ASSERT_EQ(player->Played().size(), 2u);
    const PlayedSound& bg = player->Played()[0];
    EXPECT_EQ(bg.file, "sounds/bg.wav");
    EXPECT_TRUE(bg.music);
    EXPECT_TRUE(bg.loop);
    // The record holds the volume at the time of the play; the later SetMusicVolume does not
    // change it.
    EXPECT_EQ(bg.volume, 0.5f);
    EXPECT_FALSE(player->Played()[1].music);
}

// Muted, nothing reaches the device but the game still plays (and records) its sounds, so the
// music comes back at its own loudness when the mute is lifted.
TEST_F(UiSound, MuteSilencesTheDeviceAndUnmutingBringsTheMusicBack) {
    auto backend = std::make_shared<RecordingBackend>();
    SoundPlayer::SetBackend(backend);
    SoundPlayer::SetMuted(true);
    player->Play("General", "bg");
    player->Play("General", "click");
    // Makes no device call while muted, but the value is kept for the unmute.
    player->SetMusicVolume(0.5f);
    SoundPlayer::SetMuted(false);
    SoundPlayer::SetMuted(false); // no change, no call
    // Muting sends volume 0 and music still starts, silently, so that it can be raised later; the
    // click is dropped entirely. Lifting the mute sends 0.5 x 0.5, hence 25.
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"music volume 0", "music " + Abs("sounds/bg.wav") + " loop 0", "music volume 25"}));
    EXPECT_EQ(player->Played().size(), 2u);
}

TEST_F(UiSound, UnknownSoundIsReportedAndNotRecorded) {
    LogCapture log;
    // The two failures differ: here the category exists but the name does not, while below the
    // category itself is unknown.
    EXPECT_FALSE(player->Play("General", "boom"));
    EXPECT_FALSE(player->PlayMusic("Voices", "menu"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound General/boom in the sound list \"Sounds\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound Voices/menu"));
    EXPECT_TRUE(player->Played().empty());
    EXPECT_FALSE(player->IsMusicPlaying());
}

TEST_F(UiSound, RecordKeepsTheLatestPlays) {
    // Runs five plays past the limit, so the oldest five must drop out. The last index is
    // kMaxRecorded + 4, and its parity tells which name has to be at the back.
    for (size_t i = 0; i < SoundPlayer::kMaxRecorded + 5; ++i) player->Play("General", i % 2 ? "win" : "click");
    EXPECT_EQ(player->Played().size(), SoundPlayer::kMaxRecorded);
    EXPECT_EQ(player->Played().back().name, (SoundPlayer::kMaxRecorded + 4) % 2 ? "win" : "click");
    player->ClearPlayed();
    EXPECT_TRUE(player->Played().empty());
}

TEST(UiSoundList, BrokenListsNameFileEntryAndRule) {
    // `entry` is the dotted path to the offending key and `rule` a part of the message. A wrong
    // value is reported at its own key, such as categories.General.bg.volume for 1.5, but a
    // missing "file" at the entry that lacks it.
    struct Case {
        const char* json;
        const char* entry;
        const char* rule;
    };
    const Case cases[] = {
        {R"([])", "(file)", "expected an object"},
        {R"({"categories": {}, "volume": 1})", "volume", "unknown key"},
        {R"({"sounds": {}})", "sounds", "unknown key"},
        {R"({})", "categories", "expected an object"},
        {R"({"categories": {"General": ["click.ogg"]}})", "categories.General", "expected an object"},
        {R"({"categories": {"General": {"click": 3}}})", "categories.General.click", "expected a file name"},
        {R"({"categories": {"General": {"click": "../secret.ogg"}}})", "categories.General.click",
         "is not a file inside the content folder"},
        {R"({"categories": {"General": {"click": "/etc/passwd"}}})", "categories.General.click",
         "is not a file inside the content folder"},
        {R"({"categories": {"General": {"bg": {"loop": true}}}})", "categories.General.bg", "expected a \"file\""},
        {R"({"categories": {"General": {"bg": {"file": "../bg.wav"}}}})", "categories.General.bg.file",
         "is not a file inside the content folder"},
        {R"({"categories": {"General": {"bg": {"file": "bg.wav", "loop": "yes"}}}})", "categories.General.bg.loop",
         "expected true or false"},
        {R"({"categories": {"General": {"bg": {"file": "bg.wav", "volume": 1.5}}}})", "categories.General.bg.volume",
         "expected a number in [0, 1]"},
        {R"({"categories": {"General": {"bg": {"file": "bg.wav", "pitch": 2}}}})", "categories.General.bg.pitch", "unknown key"},
    };
    for (const Case& c : cases) {
        try {
            SoundList::FromJson(nlohmann::json::parse(c.json), AssetSource{"Sounds", "data/SoundList/Sounds.json"});
            // Reached only when the parser did not throw. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/SoundList/Sounds.json") << c.json;
            EXPECT_EQ(e.Entry(), c.entry) << c.json;
            EXPECT_NE(e.Rule().find(c.rule), std::string::npos) << c.json << ": " << e.Rule();
        }
    }
}

} // namespace
} // namespace engine::ui_test
