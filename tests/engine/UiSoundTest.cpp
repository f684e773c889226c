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

class RecordingBackend : public ISoundBackend {
public:
    void Play(const std::string& file, float volume) override { calls.push_back("play " + file + " " + Vol(volume)); }
    void PlayMusic(const std::string& file, bool loop, float volume) override {
        calls.push_back("music " + file + (loop ? " loop " : " once ") + Vol(volume));
    }
    void Stop() override { calls.push_back("stop"); }
    void SetMusicVolume(float volume) override { calls.push_back("music volume " + Vol(volume)); }

    static std::string Vol(float v) { return std::to_string(static_cast<int>(v * 100.0f + 0.5f)); }
    std::vector<std::string> calls;
};

class UiSound : public testing::Test {
protected:
    void SetUp() override {
        ui.content().Write("data/SoundList/Sounds.json", R"({"categories": {
            "General": {"click": "sounds/click.ogg", "win": "sounds/win.ogg"},
            "Music": {"menu": "music/menu.ogg"}}})");
        player = ui.world().CreateObject("Audio")->AddComponent<SoundPlayer>();
        player->soundList = AssetRef<SoundList>("Sounds");
    }
    void TearDown() override { SoundPlayer::SetBackend(nullptr); }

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
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"music volume 25", "play " + Abs("sounds/win.ogg") + " 100",
                                                        "music " + Abs("music/menu.ogg") + " loop 25", "stop"}));
}

TEST_F(UiSound, UnknownSoundIsReportedAndNotRecorded) {
    LogCapture log;
    EXPECT_FALSE(player->Play("General", "boom"));
    EXPECT_FALSE(player->PlayMusic("Voices", "menu"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound General/boom in the sound list \"Sounds\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound Voices/menu"));
    EXPECT_TRUE(player->Played().empty());
    EXPECT_FALSE(player->IsMusicPlaying());
}

TEST_F(UiSound, RecordKeepsTheLatestPlays) {
    for (size_t i = 0; i < SoundPlayer::kMaxRecorded + 5; ++i) player->Play("General", i % 2 ? "win" : "click");
    EXPECT_EQ(player->Played().size(), SoundPlayer::kMaxRecorded);
    EXPECT_EQ(player->Played().back().name, (SoundPlayer::kMaxRecorded + 4) % 2 ? "win" : "click");
    player->ClearPlayed();
    EXPECT_TRUE(player->Played().empty());
}

TEST(UiSoundList, BrokenListsNameFileEntryAndRule) {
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
    };
    for (const Case& c : cases) {
        try {
            SoundList::FromJson(nlohmann::json::parse(c.json), AssetSource{"Sounds", "data/SoundList/Sounds.json"});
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
