/*
 * Plays timelines through a TimelineDirector and checks which signals fire, what the tracks do to
 * their objects and how broken assets are reported. Each world frame moves the play's time on,
 * poses the tracks and fires the markers that time has passed, calling the receiver registered
 * under the signal's name. The fixture's receivers append to one list, so tests compare order as
 * well as count. The last two tests read assets from JSON without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.f;

TimelineMarker Signal(float time, std::string name) { return {TimelineMarker::Kind::Signal, time, std::move(name)}; }

class AnimTimeline : public testing::Test {
protected:
    AnimTimeline() {
        director = world.CreateObject("Director")->AddComponent<TimelineDirector>();
        // The lambda copies the pointer to a string literal, which stays valid after the loop
        // variable is gone.
        for (const char* name : {"a", "b", "c", "d"}) director->SetReceiver(name, [this, name] { fired.push_back(name); });
        director->onFinished = [this] { ++finished; };
        asset->name = "intro";
        asset->duration = 2.0f;
        // b and c share a time on purpose, so that tests can see list order kept between equal
        // times.
        asset->markers = {Signal(0.0f, "a"), Signal(0.5f, "b"), Signal(0.5f, "c"), Signal(1.0f, "d")};
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(kFrame);
    }

    World world;
    TimelineDirector* director;
    std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>();
    std::vector<std::string> fired;
    int finished = 0;
};

TEST_F(AnimTimeline, SignalsFireOnceInOrderAsTimePassesThem) {
    director->Play(asset);
    world.Frame(kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    // With the frame above this comes to 28 frames, or about 0.47 s, just short of b and c at 0.5
    // s. The next 0.1 s carries the play past both.
    Run(0.45f);
    EXPECT_EQ(fired.size(), 1u);
    Run(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    Run(3.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(director->IsPlaying());
    // The time ends exactly on the duration, although the frames ran well beyond it.
    EXPECT_EQ(director->CurrentTime(), 2.0f);
}

TEST_F(AnimTimeline, SpeedScalesGameTimeAndZeroFreezes) {
    director->speed = 0.0f;
    director->Play(asset);
    Run(2.0f);
    EXPECT_EQ(director->CurrentTime(), 0.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"})) << "only what lies at the frozen time";

    director->speed = 2.0f;
    // 0.3 s at double speed is 0.6 s of timeline, which passes b and c. With a already fired that
    // makes three.
    Run(0.3f);
    EXPECT_NEAR(director->CurrentTime(), 0.6f, 1e-3f);
    EXPECT_EQ(fired.size(), 3u);

    // The director's own speed is still 2 here, so stopped game time alone holds the timeline.
    Time::timeScale = 0.0f;
    Run(1.0f);
    EXPECT_NEAR(director->CurrentTime(), 0.6f, 1e-3f) << "game time stopped, so does the timeline";
}

TEST_F(AnimTimeline, StopPauseAndPlayAgain) {
    director->Play(asset);
    Run(0.3f);
    director->Pause();
    Run(1.0f);
    EXPECT_TRUE(director->IsPaused());
    EXPECT_EQ(fired.size(), 1u);
    director->Resume();
    // The paused second does not count: 0.3 s before and 0.3 s after make 0.6 s, past b and c but
    // short of d.
    Run(0.3f);
    EXPECT_EQ(fired.size(), 3u);

    director->Stop();
    EXPECT_EQ(director->CurrentTime(), 0.0f);
    Run(2.0f);
    EXPECT_EQ(fired.size(), 3u) << "nothing fires after Stop";
    EXPECT_EQ(finished, 0) << "a stopped play does not finish";

    // Without an argument Play starts the last asset again from zero, so a, b and c fire a second
    // time before d.
    director->Play();
    Run(2.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "d"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimTimeline, AReceiverStoppingThePlayEndsItThere) {
    // Setting a receiver under a name already in use replaces the old one, so b is recorded once.
    // The director has to notice a stop made inside a receiver before it goes on to the next
    // marker of the same frame.
    director->SetReceiver("b", [this] {
        fired.push_back("b");
        director->Stop();
    });
    director->Play(asset);
    Run(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"})) << "c shares b's time but the play is over";
}

TEST_F(AnimTimeline, SetTimeSkipsWithoutFiring) {
    director->Play(asset);
    // The jump comes before any frame has run, so a at 0 is skipped too. Markers exactly at the
    // target time do not fire either, unlike a marker at 0 when a play starts there.
    director->SetTime(0.5f);
    Run(0.1f);
    EXPECT_TRUE(fired.empty());
    Run(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"d"}));
}

TEST_F(AnimTimeline, CuesSetAnimatorParametersAndMissingTargetsAreLogged) {
    GameObject* rival = world.CreateObject("Rival", director->gameObject());
    Animator* animator = rival->AddComponent<Animator>();
    GameObject* other = world.CreateObject("Stage");
    Animator* stageAnimator = world.CreateObject("Host", other)->AddComponent<Animator>();
    // A path without a leading slash is looked up from the director's own object, here its child
    // Rival. A leading slash starts from the top of the world.
    asset->markers = {{TimelineMarker::Kind::SetBool, 0.1f, "walking", "Rival", true},
                      {TimelineMarker::Kind::SetTrigger, 0.2f, "show", "/Stage/Host"},
                      {TimelineMarker::Kind::SetTrigger, 0.3f, "show", "Nobody"},
                      {TimelineMarker::Kind::Signal, 0.4f, "unheard"}};
    LogCapture log;
    director->Play(asset);
    Run(0.5f);
    EXPECT_TRUE(animator->GetBool("walking"));
    // This animator has no transitions, so nothing consumes the trigger before it is read.
    EXPECT_TRUE(stageAnimator->IsTriggerSet("show"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "timeline 'intro' markers[2] 'show': no Animator at 'Nobody'"));
    // The signal at 0.4 s is still handled after the missing target at 0.3 s: a cue that cannot be
    // carried out is logged and the play goes on.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "markers[3] 'unheard': no receiver"));
}

TEST_F(AnimTimeline, TracksPoseShowAndPutBackTheirObjects) {
    GameObject* mover = world.CreateObject("Mover");
    GameObject* camera = world.CreateObject("Cam");
    GameObject* hearts = world.CreateObject("Hearts");
    hearts->SetActive(false);
    // The name is what a track refers to with a leading @, so the object can be chosen without a
    // path.
    director->SetBinding("Camera", camera);
    TimelineTrack move{TimelineTrack::Kind::Transform, "/Mover"};
    // Each key holds a time, a position and a rotation in degrees, and either of the last two may
    // be absent.
    move.keys = {{0.5f, glm::vec3(0), glm::vec3(0)}, {1.5f, glm::vec3(2, 0, 0), glm::vec3(0, 90, 0)}};
    TimelineTrack cut{TimelineTrack::Kind::Camera, "@Camera"};
    // The final true marks the second key as a cut: the camera keeps the first position until 1.0
    // s and then jumps, with no blend between them.
    cut.keys = {{0.0f, glm::vec3(0, 1, 0), std::nullopt}, {1.0f, glm::vec3(0, 5, 0), std::nullopt, true}};
    TimelineTrack show{TimelineTrack::Kind::Activation, "/Hearts"};
    show.spans = {{0.25f, 0.75f}};
    asset->tracks = {move, cut, show};
    asset->onStop = {Signal(0.0f, "d")};
    mover->transform.SetPosition({9, 9, 9});

    director->Play(asset);
    Run(0.3f);
    EXPECT_EQ(mover->transform.Position(), glm::vec3(9, 9, 9)) << "untouched before its first key";
    EXPECT_TRUE(hearts->ActiveSelf());
    EXPECT_EQ(camera->transform.Position(), glm::vec3(0, 1, 0)) << "a cut holds until its key";
    // Time is now about 1.02 s. The mover is 0.52 of the way between its keys at 0.5 s and 1.5 s,
    // so x is near 1 and the turn near 45 degrees. Hearts' span ended at 0.75 s.
    Run(0.72f);
    EXPECT_NEAR(mover->transform.Position().x, 1.0f, 0.1f) << "halfway, eased";
    EXPECT_NEAR(mover->transform.EulerAngles().y, 45.0f, 5.0f);
    EXPECT_EQ(camera->transform.Position(), glm::vec3(0, 5, 0));
    EXPECT_FALSE(hearts->ActiveSelf());
    director->Stop();
    EXPECT_FALSE(hearts->ActiveSelf()) << "back to its own state";
    EXPECT_EQ(fired.back(), "d") << "onStop cues fire at the stop";
    Run(1.0f);
    // Stopping gives Hearts its earlier active state back, but the mover stays where the play last
    // put it.
    EXPECT_NEAR(mover->transform.Position().x, 1.0f, 0.1f) << "a stopped play poses nothing";
}

TEST_F(AnimTimeline, AnEndedOrReplacedPlayPutsItsObjectsBack) {
    GameObject* hearts = world.CreateObject("Hearts");
    hearts->SetActive(false);
    TimelineTrack show{TimelineTrack::Kind::Activation, "/Hearts"};
    show.spans = {{0.0f, 2.0f}};
    asset->tracks = {show};
    asset->onStop = {Signal(0.0f, "a")};
    director->Play(asset);
    Run(0.5f);
    EXPECT_TRUE(hearts->ActiveSelf());
    director->Play(); // again, mid-play: the first play ends first
    // The old play is ended inside the call, which puts Hearts back at once. The new play shows it
    // again only when a frame runs.
    EXPECT_FALSE(hearts->ActiveSelf());
    Run(3.0f);
    // The replaced play does not count as finished, though its onStop cue does fire.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(hearts->ActiveSelf()) << "the play ran to its end";
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "a"), 2 + 2) << "two plays' marker and two ends' cue";
}

TEST_F(AnimTimeline, RootSpeedZeroFreezesThePlayOnItsFrameAndPlayResetsIt) {
    director->Play(asset);
    Run(0.6f);
    // A second factor beside the speed field. Play sets it back to 1, so a freeze made this way
    // does not carry over into the next play.
    director->SetRootSpeed(0.0f);
    const float frozen = director->CurrentTime();
    Run(5.0f);
    EXPECT_EQ(director->CurrentTime(), frozen);
    EXPECT_TRUE(director->IsPlaying()) << "frozen, not stopped";
    EXPECT_EQ(finished, 0);
    director->Play();
    EXPECT_EQ(director->RootSpeed(), 1.0f);
    Run(0.3f);
    // The new play began at zero, so about 0.3 s shows that it moves again.
    EXPECT_GT(director->CurrentTime(), 0.2f);
}

TEST_F(AnimTimeline, ProblemsNameWhatTheDirectorCannotReach) {
    TimelineTrack lost{TimelineTrack::Kind::Transform, "/Nowhere"};
    lost.keys = {{0.0f, glm::vec3(0), std::nullopt}};
    TimelineTrack plain{TimelineTrack::Kind::Camera, "@Cam"};
    // Both tracks have valid keys, so their targets are the only thing left to report.
    plain.keys = lost.keys;
    asset->tracks = {lost, plain};
    // The fixture already holds four markers with receivers, which makes this one markers[4].
    asset->markers.push_back(Signal(1.0f, "unheard"));
    director->SetBinding("Cam", world.CreateObject("NoCamera"));
    // Problems looks at the timeline field, so the asset is assigned there and no play is started.
    director->timeline = AssetRef<TimelineAsset>(asset, "intro");
    EXPECT_EQ(director->Problems(),
              (std::vector<std::string>{"markers[4] 'unheard': no receiver for the signal", "tracks[0] '/Nowhere': no object there",
                                        "tracks[1] '@Cam': a camera track's object needs a Camera"}));
}

TEST(AnimTimelineAsset, MarkersAreReadAndKeptInTimeOrder) {
    const auto asset = TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 3,
        "markers": [{"time": 2, "signal": "late"},
                    {"time": 1, "path": "Rival", "setBool": "walking", "value": false},
                    {"time": 2, "path": "Rival", "setTrigger": "show"}]})"),
                                               {"intro", "data/Timeline/intro.json"});
    // By time the walking cue at 1 comes first. The two at 2 keep their order in the file, late
    // before show, so the sort has to be stable.
    ASSERT_EQ(asset->markers.size(), 3u);
    EXPECT_EQ(asset->name, "intro");
    EXPECT_EQ(asset->markers[0].kind, TimelineMarker::Kind::SetBool);
    EXPECT_EQ(asset->markers[1].name, "late") << "file order among equal times";
    EXPECT_EQ(asset->markers[2].kind, TimelineMarker::Kind::SetTrigger);
    EXPECT_EQ(asset->markers[2].path, "Rival");
}

TEST(AnimTimelineAsset, BrokenFilesNameTheEntryAndTheRule) {
    // The entry must match exactly, while the rule needs only to contain the given words. Some
    // texts break two rules, so the order of the checks matters: a track with two kinds and no
    // keys is reported for its kinds, and a bare "@" before its empty keys. An onStop cue without
    // a time is reported for its signal, not for the missing time.
    const struct {
        const char* json;
        const char* entry;
        const char* rule;
    } cases[] = {
        {R"({})", "duration", "expected a number"},
        {R"({"duration": 1, "markers": {}})", "markers", "expected an array"},
        {R"({"duration": 1, "markers": [{"time": 2, "signal": "x"}]})", "markers[0].time", "within 0 and the duration"},
        {R"({"duration": 1, "markers": [{"signal": "x"}]})", "markers[0].time", "expected a number"},
        {R"({"duration": 1, "markers": [{"time": 0, "signal": "x", "setTrigger": "y", "path": "p"}]})", "markers[0]",
         "exactly one of"},
        {R"({"duration": 1, "markers": [{"time": 0, "setTrigger": "y"}]})", "markers[0].path", "needs the object's path"},
        {R"({"duration": 1, "markers": [{"time": 0, "setBool": "y", "path": "p"}]})", "markers[0].value", "expected true or false"},
        {R"({"duration": 1, "tracks": [{"transform": "a", "camera": "b", "keys": []}]})", "tracks[0]", "exactly one of"},
        {R"({"duration": 1, "tracks": [{"camera": "@", "keys": []}]})", "tracks[0].camera", "path or @binding"},
        {R"({"duration": 1, "tracks": [{"transform": "a", "keys": []}]})", "tracks[0].keys", "at least one key"},
        {R"({"duration": 1, "tracks": [{"transform": "a", "keys": [{"time": 0}]}]})", "tracks[0].keys[0]",
         "a position, a rotation or both"},
        {R"({"duration": 1, "tracks": [{"transform": "a", "keys": [{"time": 0, "position": [1, 2]}]}]})", "tracks[0].keys[0].position",
         "three numbers"},
        {R"({"duration": 1, "tracks": [{"transform": "a", "keys": [{"time": 0.5, "rotation": [0, 0, 0]},
            {"time": 0.2, "rotation": [0, 0, 0]}]}]})",
         "tracks[0].keys[1].time", "time order"},
        {R"({"duration": 1, "tracks": [{"transform": "a", "keys": [{"time": 0, "rotation": [0, 0, 0]},
            {"time": 1, "position": [0, 0, 0]}]}]})",
         "tracks[0].keys[1]", "the same channels"},
        {R"({"duration": 1, "tracks": [{"activation": "a", "active": [[0.5, 0.2]]}]})", "tracks[0].active[0]", "ends after it starts"},
        {R"({"duration": 1, "onStop": [{"signal": 3}]})", "onStop[0].signal", "non-empty string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The texts are all well-formed JSON, so parsing succeeds and the error comes from the
            // asset's own checks. The second argument gives the asset's name and its path, and the
            // error reports the path.
            TimelineAsset::FromJson(nlohmann::json::parse(c.json), {"bad", "data/Timeline/bad.json"});
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/Timeline/bad.json");
            EXPECT_EQ(e.Entry(), c.entry);
            EXPECT_NE(e.Rule().find(c.rule), std::string::npos) << e.Rule();
        }
    }
}

} // namespace
