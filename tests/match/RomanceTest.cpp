// The win path in-process from the punishment screen to the skip popup: the choice, the
// boyfriend's run-in, the photo freeze and what follows it.
#include <algorithm>
#include <cmath>

#include "engine/anim/ProceduralRig.h"
#include "engine/anim/StateFlash.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "game/flow/CameraManager.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/flow/GameData.h"
#include "game/monetization/AdManager.h"
#include "game/stage/DirectorManager.h"
#include "game/ui/popups/SocialSharePopup.h"
#include "tests/match/MatchFixture.h"

using Monetize::AdManager;
using Utils::DeZarPosUtils;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Romance : public MatchFixture {
protected:
    void WinToThePunishmentScreen() {
        StartMatch();
        PlayEveryBoardCorrectly();
        ASSERT_TRUE(RunUntil([&] { return Shown("PunishmentSelectView"); }, 30));
        RunFor(0.3);
    }
    Manager::DirectorManager& Director() const { return *Manager::DirectorManager::Instance(); }
    engine::TimelineDirector* Playing() const { return Director().playableDirector.Get(); }
    engine::GameObject& Boyfriend() const { return *Manager::ResManager::Instance()->npcMan.Get(); }
    int Count(const std::string& event) const {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    int SkipPopupsShown() const {
        const auto shown = GameProbe::Ui()->ShownNames();
        return static_cast<int>(std::count(shown.begin(), shown.end(), "SkipPopup"));
    }
    // A rewarded ad that is always ready and pays out when the test says so.
    void OfferRewardedAds() {
        AdManager::SetIsInitialized(true);
        AdManager::IsRvFunc = [] { return true; };
        AdManager::ShowRvAction = [this](auto reward, auto, auto noReward) {
            grant_ = reward;
            endWithoutReward_ = noReward;
        };
    }
    std::function<void()> grant_, endWithoutReward_;
};

TEST_F(Romance, TheProposalRunsInFreezesForThePhotoAndLeadsToTheSkipPopup) {
    WinToThePunishmentScreen();
    const glm::quat girlBefore = ThePlayer().transform().Rotation();
    Tap("ButtonProposal");
    EXPECT_TRUE(Manager::ResManager::Instance()->rose->ActiveSelf());
    double runStart = -1, turnStart = -1, answer = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (runStart < 0 && Boyfriend().ActiveSelf() &&
                glm::length(Boyfriend().transform.Position() - DeZarPosUtils::ManNpcOriginalPos) > 1e-4f)
                runStart = Now() - kFrame;
            if (turnStart < 0 && glm::angle(ThePlayer().transform().Rotation() * glm::inverse(girlBefore)) > 1e-3f)
                turnStart = Now() - kFrame;
            if (answer < 0 && ThePlayer().animator->GetBool("Proposal")) answer = Now();
            return Playing() && Playing()->RootSpeed() == 0.0f;
        },
        20));
    EXPECT_NEAR(turnStart - runStart, 1.0, 2 * kFrame) << "she turns when he arrives";
    EXPECT_NEAR(answer - runStart, 4.5, 2 * kFrame) << "her pose follows 3.5 s after that";
    EXPECT_TRUE(glm::length(Boyfriend().transform.Position() - DeZarPosUtils::ManNpcProposalPos) < 1e-3f);
    EXPECT_FALSE(Shown("PunishmentSelectView"));

    // The freeze: the scene holds its frame while game time runs on.
    const float frozenAt = Playing()->CurrentTime();
    const double freezeStart = Now();
    auto* lights = Manager::ResManager::Instance()->lightAnimator->gameObject()->GetComponent<engine::StateFlash>();
    RunFor(1.5);
    EXPECT_EQ(Playing()->CurrentTime(), frozenAt);
    EXPECT_TRUE(Playing()->IsPlaying());
    EXPECT_TRUE(Manager::ResManager::Instance()->poseSparkleVFX->IsEmitting());
    EXPECT_TRUE(lights->Flashing());
    EXPECT_FALSE(Shown("SkipPopup"));
    ASSERT_TRUE(RunUntil([&] { return Shown("SkipPopup"); }, 1));
    EXPECT_NEAR(Now() - freezeStart, 2.0, 2 * kFrame);
    Frame();
    EXPECT_FALSE(lights->Flashing()) << "the flash ends with the photo";
    EXPECT_EQ(SocialSharePopup::Screenshot.width, 882);
    EXPECT_EQ(SocialSharePopup::Screenshot.height, 496);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level Start", "level_play", "Level Win", "Level_Achieved_1", "boy_show_ig_1"}));
    const auto sounds = GameProbe::MatchState()["sounds"];
    EXPECT_EQ(sounds[sounds.size() - 2], "capture");
    EXPECT_EQ(sounds[sounds.size() - 1], "cheers");
    RunFor(3.0);
    EXPECT_EQ(Playing()->CurrentTime(), frozenAt) << "frozen through the popups";

    // The victory reset stops the scene, which puts the couple back.
    Game().GameVictory();
    EXPECT_FALSE(Playing()->IsPlaying());
    EXPECT_FALSE(Boyfriend().ActiveSelf());
    EXPECT_FALSE(ThePlayer().animator->GetBool("Proposal")) << "she can walk the next match";
    RunFor(0.5);
    EXPECT_TRUE(Shown("MainView"));
}

TEST_F(Romance, TheCountdownWaitsUnderTheKissAdAndALateRewardStillPlaysTheKiss) {
    OfferRewardedAds();
    WinToThePunishmentScreen();
    Tap("ButtonKiss");
    EXPECT_EQ(EventNames().back(), "Show Ad Rv");
    EXPECT_EQ(events_.back().value, "level:1,count:1,type:BOOST,name:kiss");
    ASSERT_TRUE(grant_);
    RunFor(8.0); // the ad plays on past the countdown's 5 s
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_TRUE(Shown("PunishmentSelectView"));
    grant_();
    ASSERT_NE(Playing(), nullptr);
    EXPECT_EQ(Playing()->gameObject()->name, "Kiss");
    endWithoutReward_(); // the SDK's close after the reward changes nothing
    EXPECT_EQ(Playing()->gameObject()->name, "Kiss");
    EXPECT_FALSE(Manager::ResManager::Instance()->rose->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Shown("SkipPopup"); }, 15));
    RunFor(5.0);
    EXPECT_EQ(Count("boy_show_ig_1"), 1);
    EXPECT_EQ(SkipPopupsShown(), 1);
}

TEST_F(Romance, ARewardInTimePlaysItsSceneWithoutTheRose) {
    OfferRewardedAds();
    WinToThePunishmentScreen();
    Tap("ButtonHug");
    RunFor(1.0);
    grant_();
    EXPECT_EQ(Playing()->gameObject()->name, "Hug");
    EXPECT_FALSE(Manager::ResManager::Instance()->rose->ActiveSelf());
    RunFor(6.0);
    EXPECT_FALSE(Director().Timeline("Proposal")->IsPlaying()) << "the countdown stopped with the choice";
    EXPECT_TRUE(ThePlayer().animator->GetBool("Hug"));
    ASSERT_TRUE(RunUntil([&] { return Shown("SkipPopup"); }, 10));
}

TEST_F(Romance, HugWithNoAdReadyOnlySendsItsEventAndTheCountdownProposes) {
    WinToThePunishmentScreen();
    Tap("ButtonHug");
    Tap("ButtonHug");
    EXPECT_EQ(Count("Rv Button"), 2);
    EXPECT_EQ(Count("Show Ad Rv"), 0);
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_TRUE(Shown("PunishmentSelectView"));
    ASSERT_TRUE(RunUntil([&] { return Playing() != nullptr; }, 5.0));
    EXPECT_EQ(Playing()->gameObject()->name, "Proposal");
    EXPECT_TRUE(Manager::ResManager::Instance()->rose->ActiveSelf());
}

TEST_F(Romance, ThePhotoSendsLevelAchievedAtTheFirstFiveLevelsAndEveryFifth) {
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 10));
    const struct {
        int level;
        bool achieved;
    } cases[] = {{1, true},  {2, true},  {3, true},   {4, true},   {5, true},   {6, false},  {7, false}, {8, false},
                 {9, false}, {10, true}, {11, false}, {12, false}, {13, false}, {14, false}, {15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameData::SetLevel(c.level);
        events_.clear();
        Director().StopVfx();
        const std::string l = std::to_string(c.level);
        std::vector<std::string> expected{"boy_show_ig_" + l};
        if (c.achieved) expected.insert(expected.begin(), "Level_Achieved_" + l);
        EXPECT_EQ(EventNames(), expected);
        EXPECT_EQ(events_.back().value, "level:" + l);
        if (c.achieved) {
            EXPECT_EQ(events_.front().value, "");
        }
    }
}

TEST_F(Romance, WithAnInterstitialReadyTheSkipPopupWaitsForItsClose) {
    std::function<void()> closeAd;
    AdManager::IsInterstitialFunc = [] { return true; };
    AdManager::ShowInterstitialAction = [&](std::function<void()> done) { closeAd = done; };
    ASSERT_TRUE(RunUntil([&] { return Shown("MainView"); }, 10));
    GameData::SetLevel(7);
    Director().StopVfx();
    EXPECT_EQ(EventNames().back(), "Show Ad Int");
    EXPECT_EQ(events_.back().value, "level:7,count:7");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(SkipPopupsShown(), 0);
    closeAd();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Frame();
    EXPECT_EQ(SkipPopupsShown(), 1);
}

} // namespace

namespace {

// Each scene at its photo: the faces it shows, in place of the runway's smile.
struct SceneFaces {
    const char* button;
    const char* girl;
    const char* boyfriend;
};

class RomanceFaces : public Romance, public testing::WithParamInterface<SceneFaces> {
protected:
    static float Weight(const engine::GameObject& character, const std::string& expression) {
        return character.GetComponent<engine::SkinnedMeshRenderer>()->Expression(expression);
    }
};

TEST_P(RomanceFaces, TheSceneSwitchesBothFacesFromTheRunways) {
    const SceneFaces& scene = GetParam();
    OfferRewardedAds();
    StartMatch();
    EXPECT_TRUE(RunUntil([&] { return Weight(*ThePlayer().gameObject(), "smile") == 1.0f; }, 10)) << "she smiles down the runway";
    PlayEveryBoardCorrectly();
    ASSERT_TRUE(RunUntil([&] { return Shown("PunishmentSelectView"); }, 30));
    RunFor(0.3);
    Tap(scene.button);
    if (grant_) grant_();
    bool surprised = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            surprised = surprised || Weight(*ThePlayer().gameObject(), "surprise") > 0.99f;
            return Playing() && Playing()->RootSpeed() == 0.0f;
        },
        20));
    RunFor(0.5); // the faces ease in
    const engine::GameObject& girl = *ThePlayer().gameObject();
    EXPECT_FLOAT_EQ(Weight(girl, scene.girl), 1.0f);
    EXPECT_FLOAT_EQ(Weight(Boyfriend(), scene.boyfriend), 1.0f);
    EXPECT_FLOAT_EQ(Weight(girl, "smile"), 0.0f) << "the runway's smile gave way";
    EXPECT_EQ(surprised, std::string(scene.button) == "ButtonProposal") << "only the proposal takes her by surprise";
}

// Where a head stands at the photo and which way it faces, in world space.
struct HeadAt {
    glm::vec3 at, facing;
};

HeadAt Head(engine::GameObject& character) {
    character.GetComponent<engine::ProceduralRig>()->Settle();
    const engine::Transform& head = character.FindInDescendants(engine::BoneName(engine::Bone::Head))->transform;
    return {head.Position(), head.Rotation() * glm::vec3(0, 0, 1)};
}

// Degrees between where a face looks and the camera, seen from above: 0 full face, 90 profile.
float TurnFromCamera(const HeadAt& head, const engine::Camera& camera) {
    const glm::vec3 toCamera = camera.transform().Position() - head.at;
    const glm::vec2 a = glm::normalize(glm::vec2(head.facing.x, head.facing.z)), b = glm::normalize(glm::vec2(toCamera.x, toCamera.z));
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

// The photo holds both faces, well inside it, three-quarter to it and apart; the couple fills a
// good part of it; on the screen the popup that follows leaves both faces clear above it.
TEST_P(RomanceFaces, ThePhotoFramesTheCoupleCloseWithBothFacesClear) {
    const SceneFaces& scene = GetParam();
    OfferRewardedAds();
    WinToThePunishmentScreen();
    Tap(scene.button);
    if (grant_) grant_();
    ASSERT_TRUE(RunUntil([&] { return Playing() && Playing()->RootSpeed() == 0.0f; }, 20));
    ASSERT_TRUE(RunUntil([&] { return Shown("SkipPopup"); }, 10));
    RunFor(0.5); // its pop
    const engine::Camera& photo = *Manager::ResManager::Instance()->captureCamera->GetComponent<engine::Camera>();
    const glm::vec2 size{photo.PixelWidth(), photo.PixelHeight()};
    const HeadAt heads[] = {Head(*ThePlayer().gameObject()), Head(Boyfriend())};
    for (const HeadAt& head : heads) {
        const glm::vec3 p = photo.WorldToScreen(head.at);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_TRUE(p.x > 0.12f * size.x && p.x < 0.88f * size.x && p.y > 0.3f * size.y && p.y < 0.85f * size.y)
            << "a face at " << p.x / size.x << ", " << p.y / size.y << " of the photo";
        const float turn = TurnFromCamera(head, photo);
        EXPECT_GT(turn, 12.0f) << "a face turned full to the camera, off its partner";
        EXPECT_LT(turn, 50.0f) << "a face near profile or turned away";
    }
    // Closer than this, one head (or her hat) goes into the other.
    EXPECT_GT(glm::distance(heads[0].at, heads[1].at), 0.36f) << "one head inside the other";
    const glm::vec3 hips = ThePlayer().gameObject()->FindInDescendants(engine::BoneName(engine::Bone::Hips))->transform.Position();
    EXPECT_GT(photo.WorldToScreen(heads[0].at).y - photo.WorldToScreen(hips).y, 0.3f * size.y) << "the couple stands small and far";

    const engine::Camera& screen = *Manager::CameraManager::Instance()->mainCamera.Get();
    const engine::Canvas& canvas = GameProbe::Ui()->GetCanvas();
    const engine::GameObject* panel = GameProbe::Ui()->gameObject()->FindInDescendants("SkipPopup")->FindPath("Panel");
    const float panelTop = panel->GetComponent<engine::RectTransform>()->WorldRect().max.y * canvas.ScaleFactor();
    for (const HeadAt& head : heads)
        EXPECT_GT(screen.WorldToScreen(head.at).y, panelTop + 0.1f * static_cast<float>(screen.PixelHeight()))
            << "the popup comes over a face";
}

INSTANTIATE_TEST_SUITE_P(EachScene, RomanceFaces,
                         testing::Values(SceneFaces{"ButtonProposal", "joy", "smile"}, SceneFaces{"ButtonHug", "joy", "joy"},
                                         SceneFaces{"ButtonKiss", "joy", "joy"}),
                         [](const testing::TestParamInfo<SceneFaces>& scene) { return std::string(scene.param.button).substr(6); });

} // namespace
