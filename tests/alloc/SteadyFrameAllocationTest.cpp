// A steady frame, one in which nothing starts or ends, allocates nothing: the walk along the
// runway between two gates and a romance scene, in-process on the real content. Frames in which
// something happens (a gate, a cue of the scene, a pose, a screen) may allocate and are left out.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/tween/Tween.h"
#include "game/stage/DirectorManager.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/match/MatchFixture.h"

namespace {

class SteadyFrame : public MatchFixture {
protected:
    // Steps frames until `done` holds after one (or the limit passes). A frame after which
    // `moment` differs from before it had an event and is not counted, nor is the next one, in
    // which what the event made starts. Returns the counted frames that allocated.
    std::string AllocatingFrames(const std::function<bool()>& done, const std::function<std::string()>& moment, double limitSeconds,
                                 int& counted) {
        std::ostringstream found;
        const double until = Now() + limitSeconds;
        counted = 0;
        std::string before = moment();
        bool eventBefore = true; // the frame that brought the test here
        while (Now() < until) {
            std::int64_t made = 0;
            {
                AllocationCounter counter;
                Frame();
                made = counter.Count();
            }
            if (done()) break;
            const std::string after = moment();
            const bool event = after != std::exchange(before, after);
            if (std::exchange(eventBefore, event) || event) continue;
            ++counted;
            if (made) found << " at " << Now() << " s: " << made << ";";
        }
        return found.str();
    }
    engine::TimelineDirector* Playing() const { return Manager::DirectorManager::Instance()->playableDirector.Get(); }
    std::string Screens() const {
        std::string names;
        for (const auto& name : GameProbe::Ui()->ShownNames()) names += name + ",";
        return names;
    }
};

TEST_F(SteadyFrame, TheWalkBetweenTwoGatesAllocatesNothing) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 20));
    TapChoice(CorrectChoice());
    RunFor(2.0); // the choice's reactions play out
    ASSERT_TRUE(PanelOpen()) << "the countdown still runs";
    // On through the countdown's end, which closes the panel, to the next gate.
    bool closed = false;
    int counted = 0;
    const auto atNextGate = [&] { return (closed = closed || !PanelOpen()) && PanelOpen(); };
    EXPECT_EQ(AllocatingFrames(
                  atNextGate, [&] { return std::to_string(PanelOpen()); }, 20, counted),
              "");
    EXPECT_TRUE(closed && PanelOpen()) << "the walk ends at the next gate";
    EXPECT_GT(counted, 120) << "two seconds of walking at least";
}

TEST_F(SteadyFrame, ARomanceSceneAllocatesNothing) {
    StartMatch();
    PlayEveryBoardCorrectly();
    ASSERT_TRUE(RunUntil([&] { return Shown("PunishmentSelectView"); }, 30));
    RunFor(0.3);
    Tap("ButtonProposal");
    ASSERT_TRUE(RunUntil([&] { return Playing() && Playing()->IsPlaying(); }, 5));
    engine::TimelineDirector& director = *Playing();
    const auto& scene = *director.timeline.Get();
    auto& boyfriend = *Manager::ResManager::Instance()->npcMan->GetComponent<engine::Animator>();
    // The scene's cues and edges passed, the poses, the timed calls and tweens, the screens and the
    // freeze.
    const auto moment = [&] {
        int passed = 0;
        for (const auto& marker : scene.markers) passed += marker.time <= director.CurrentTime();
        for (const auto& track : scene.tracks)
            for (const auto& [from, to] : track.spans) passed += (from <= director.CurrentTime()) + (to <= director.CurrentTime());
        return std::to_string(passed) + ThePlayer().animator->CurrentState() + boyfriend.CurrentState() + Screens() +
               std::to_string(director.RootSpeed()) + "," + std::to_string(engine::Tweens::Runner().Started()) + "," +
               std::to_string(Session().World().CallsRun());
    };
    int counted = 0;
    EXPECT_EQ(AllocatingFrames([&] { return !director.IsPlaying(); }, moment, 20, counted), "");
    EXPECT_GT(counted, 300) << "most of the scene's frames are steady";
}

} // namespace
