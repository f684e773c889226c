// The whole match in-process: the real scene and content, taps through the hit test, and the
// times the game gives each step.
#include <cmath>

#include <glm/gtx/norm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralRig.h"
#include "engine/core/Log.h"
#include "engine/ui/ProgressBar.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIPanel.h"
#include "game/flow/GameData.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/monetization/AdManager.h"
#include "game/ui/LoadingView.h"
#include "game/wardrobe/ResLib.h"
#include "tests/match/MatchFixture.h"

using Utils::DeZarPosUtils;

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::length(a - b) < tolerance; }

TEST_F(MatchFixture, LoadingFillsItsBarForThreeSecondsThenTheMainScreenComesUp) {
    auto* loading = GameProbe::Ui()->gameObject()->FindChild("LoadingView")->GetComponent<LoadingView>();
    RunFor(1.5);
    EXPECT_NEAR(loading->loadingBar->Value(), 0.75, 0.02) << "out-quadratic easing at half time";
    RunFor(1.4);
    EXPECT_FALSE(Shown("MainView"));
    RunFor(0.2);
    EXPECT_FLOAT_EQ(loading->loadingBar->Value(), 1.0f);
    EXPECT_TRUE(Shown("MainView"));
    RunFor(1.0);
    EXPECT_FALSE(Shown("LoadingView"));
    EXPECT_EQ(GameProbe::MatchState()["sounds"], nlohmann::ordered_json({"bg"}));
}

TEST_F(MatchFixture, StartSendsTheStartEventsThenTheCameraRunsInAndTheGirlsWalk) {
    StartMatch();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level Start", "level_play"}));
    EXPECT_EQ(events_[0].value, "level:1,count:1");
    EXPECT_TRUE(Near(Camera().transform.localPosition, DeZarPosUtils::OriginalCameraPos));
    EXPECT_EQ(Camera().Parent(), ThePlayer().gameObject());
    RunFor(0.5);
    EXPECT_FALSE(ThePlayer().isWalk) << "the run starts when the run-in is over";
    RunFor(0.55);
    EXPECT_TRUE(Near(Camera().transform.localPosition, DeZarPosUtils::StartRunCameraLocalPos));
    EXPECT_TRUE(ThePlayer().isWalk);
    EXPECT_TRUE(TheNpc().isWalk);
    EXPECT_TRUE(Shown("GamingView"));
    EXPECT_FALSE(PanelOpen()) << "the choices wait for the first board";
    auto* slots = Manager::ResManager::Instance()->boardParent.Get();
    for (int i = 0; i < slots->ChildCount(); ++i) EXPECT_EQ(slots->Child(i)->ChildCount(), 1) << "slot " << i;
}

TEST_F(MatchFixture, AtABoardTheRivalIsScoredEvenWhenThePlayerDoesNotTap) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 10));
    const double opened = Now();
    EXPECT_FALSE(TheNpc().npcSelectClothName.empty()) << "the rival dressed at the board";
    ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 6));
    EXPECT_NEAR(Now() - opened, 5.0, 2 * kFrame);
    EXPECT_EQ(ThePlayer().totalScore, 0);
    EXPECT_GT(TheNpc().totalScore, 0);
    EXPECT_EQ(Game().indexTrigger, 1);
}

TEST_F(MatchFixture, OnlyTheLastOfSeveralTapsIsWornAndScored) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 10));
    const int correct = CorrectChoice();
    ASSERT_GE(correct, 0);
    ASSERT_LT(correct, 3) << "the correct piece is among the first three";
    const int wrongA = (correct + 1) % 4, wrongB = (correct + 2) % 4;
    TapChoice(wrongA);
    RunFor(0.3);
    TapChoice(wrongB);
    RunFor(0.3);
    TapChoice(correct);
    const std::string entry = Level().dressUpArray[0];
    EXPECT_EQ(ThePlayer().currentHat->name, entry);
    int hatsShown = 0;
    for (const auto& sprite : Common::ResLib::Instance().GetSpriteListByType("hat"))
        hatsShown += ThePlayer().gameObject()->FindChild(sprite->name)->ActiveSelf();
    EXPECT_EQ(hatsShown, 1);
    ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 6));
    EXPECT_EQ(ThePlayer().correctCount, 1);
    EXPECT_GE(ThePlayer().totalScore, 5);
    EXPECT_LE(ThePlayer().totalScore, 6);
}

TEST_F(MatchFixture, APickSwingsTheCameraToTheCloseUpAndBack) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 10));
    ASSERT_NE(Level().dressUpArray[0].find("hat"), std::string::npos) << "level 1 opens with a hat";
    TapChoice(0);
    RunFor(1.0 + kFrame);
    EXPECT_TRUE(Near(Camera().transform.localPosition, DeZarPosUtils::CameraHairMovePos, 1e-2f));
    RunFor(1.5);
    EXPECT_TRUE(Near(Camera().transform.localPosition, DeZarPosUtils::StartRunCameraLocalPos, 1e-2f));
}

TEST_F(MatchFixture, TheFinaleFollowsItsScheduleAndAWinEndsOnThePunishmentScreen) {
    StartMatch();
    const double arrived = PlayEveryBoardCorrectly();
    EXPECT_EQ(ThePlayer().correctCount, 4);
    EXPECT_FALSE(ThePlayer().isWalk);
    EXPECT_FALSE(Manager::ResManager::Instance()->endTrigger->ActiveSelf()) << "the end trigger fires once";
    const int cards = ThePlayer().scoreCard1 + ThePlayer().scoreCard2 + ThePlayer().scoreCard3;
    EXPECT_GE(cards, 24);

    std::vector<double> cardPopups;
    double showPose = -1, resultAt = -1;
    bool popupWasShown = false;
    RunUntil(
        [&] {
            const bool popup = Shown("ScoreCardPopup");
            if (popup && !popupWasShown) cardPopups.push_back(Now() - arrived);
            popupWasShown = popup;
            if (showPose < 0 && ThePlayer().animator->GetBool("Show")) showPose = Now() - arrived;
            for (auto& e : events_)
                if (e.name == "Level Win" && resultAt < 0) resultAt = e.time - arrived;
            return Shown("PunishmentSelectView");
        },
        30);
    EXPECT_NEAR(showPose, 0.1, 2 * kFrame);
    ASSERT_EQ(cardPopups.size(), 2u);
    EXPECT_NEAR(cardPopups[0], 2.4, 3 * kFrame);
    EXPECT_NEAR(cardPopups[1], 10.3, 3 * kFrame);
    EXPECT_NEAR(resultAt, 17.0, 2 * kFrame);
    EXPECT_NEAR(Now() - arrived, 19.0, 3 * kFrame) << "1 s wait, 1 s camera move, then the punishment screen";
    EXPECT_TRUE(Near(Camera().transform.Position(), DeZarPosUtils::ResultCameraPos, 1e-3f));
    EXPECT_TRUE(Near(ThePlayer().transform().Position(), DeZarPosUtils::PlayerEndShowPos, 1e-3f));
    EXPECT_TRUE(ThePlayer().animator->GetBool("Dance"));
    EXPECT_TRUE(TheNpc().animator->GetBool("Falling"));
    EXPECT_LT(TheNpc().transform().Position().y, DeZarPosUtils::NpcEndShowPos.y - 0.5f) << "she dropped";
    const auto& level = *Manager::LevelManager::Instance();
    EXPECT_EQ(level.scoreCardTotalScore, cards + TheNpc().scoreCard1 + TheNpc().scoreCard2 + TheNpc().scoreCard3);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level Start", "level_play", "Level Win"}));
    const auto sounds = GameProbe::MatchState()["sounds"];
    EXPECT_EQ(sounds, nlohmann::ordered_json({"bg", "cheers", "yu", "dropWater"}));
}

// Each judges' close-up holds the judged girl's face, hat and all, below the score cards.
TEST_F(MatchFixture, TheScoreCardsLeaveTheJudgedGirlsFaceClear) {
    StartMatch();
    PlayEveryBoardCorrectly();
    for (engine::GameObject* judged : {ThePlayer().gameObject(), TheNpc().gameObject()}) {
        SCOPED_TRACE(judged->name);
        ASSERT_TRUE(RunUntil([&] { return Shown("ScoreCardPopup"); }, 15));
        RunFor(0.5); // its pop
        judged->GetComponent<engine::ProceduralRig>()->Settle();
        const glm::vec3 head = judged->FindInDescendants(engine::BoneName(engine::Bone::Head))->transform.Position();
        const auto& camera = *Camera().GetComponent<engine::Camera>();
        const glm::vec3 face = camera.WorldToScreen(head), crown = camera.WorldToScreen(head + glm::vec3(0, 0.3f, 0));
        EXPECT_GT(face.x, 0.0f);
        EXPECT_LT(face.x, static_cast<float>(camera.PixelWidth()));
        const engine::GameObject* cards = GameProbe::Ui()->gameObject()->FindInDescendants("ScoreCardPopup")->FindPath("Panel/Card1");
        const float cardsBottom = cards->GetComponent<engine::RectTransform>()->WorldRect().min.y *
                                  GameProbe::Ui()->GetCanvas().ScaleFactor();
        EXPECT_LT(crown.y, cardsBottom) << "a card covers her face";
        EXPECT_GT(face.y, 0.25f * static_cast<float>(camera.PixelHeight())) << "her face is low on the screen";
        RunUntil([&] { return !Shown("ScoreCardPopup"); }, 15);
    }
}

TEST_F(MatchFixture, EqualTotalsAreAWin) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return !ThePlayer().isWalk && ThePlayer().scoreCard1 > 0; }, 60));
    ThePlayer().totalScore = TheNpc().totalScore = 20; // before either show plays its sound
    ASSERT_TRUE(RunUntil([&] { return Shown("PunishmentSelectView") || Shown("DefeatPopup"); }, 30));
    EXPECT_TRUE(Shown("PunishmentSelectView"));
    EXPECT_EQ(EventNames().back(), "Level Win");
    const auto sounds = GameProbe::MatchState()["sounds"];
    EXPECT_EQ(sounds[1], "cheers") << "the player's show at a tie";
    EXPECT_EQ(sounds[2], "yu") << "the rival's show at a tie";
}

TEST_F(MatchFixture, ALossEndsOnTheDefeatPopupAndTryAgainResetsTheStage) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return Shown("DefeatPopup"); }, 80)) << "no taps: the rival wins";
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level Start", "level_play", "Level Lose"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(ThePlayer().animator->GetBool("Defeat"));
    RunFor(0.5);
    Tap("ButtonTryAgain");
    Frame();
    EXPECT_TRUE(Shown("MainView"));
    EXPECT_FALSE(ThePlayer().animator->GetBool("Defeat"));
    EXPECT_EQ(Game().indexTrigger, 0);
    EXPECT_EQ(ThePlayer().totalScore, 0);
    EXPECT_EQ(TheNpc().correctCount, 0);
    EXPECT_TRUE(Near(ThePlayer().transform().Position(), DeZarPosUtils::OriginalPlayerPos));
    EXPECT_TRUE(Near(TheNpc().transform().Position(), DeZarPosUtils::OriginalNpcPos));
    EXPECT_TRUE(Manager::ResManager::Instance()->endTrigger->ActiveSelf());
    EXPECT_TRUE(ThePlayer().gameObject()->FindChild("default_top")->ActiveSelf());
    EXPECT_EQ(Camera().Parent(), ThePlayer().gameObject());
    auto* slots = Manager::ResManager::Instance()->boardParent.Get();
    for (int i = 0; i < slots->ChildCount(); ++i) EXPECT_EQ(slots->Child(i)->ChildCount(), 0) << "slot " << i;
    EXPECT_EQ(GameData::Level(), 1);
    RunFor(1.0);
    EXPECT_FALSE(Shown("DefeatPopup"));
    EXPECT_FALSE(Shown("GamingView"));
}

TEST_F(MatchFixture, AnInterstitialAfterALossFreezesTheGameUntilItCloses) {
    std::function<void()> closeAd;
    Monetize::AdManager::IsInterstitialFunc = [] { return true; };
    Monetize::AdManager::ShowInterstitialAction = [&](std::function<void()> done) { closeAd = done; };
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(closeAd); }, 80));
    EXPECT_EQ(EventNames().back(), "Show Ad Int");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    const double gameTime = Now(), realTime = engine::Time::unscaledTime;
    const glm::vec3 player = ThePlayer().transform().Position(), npc = TheNpc().transform().Position();
    const glm::vec3 camera = Camera().transform.Position();
    const float pose = ThePlayer().animator->StateTime(); // she stands sad, but her pose moves
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(Now(), gameTime);
    EXPECT_NEAR(engine::Time::unscaledTime - realTime, 2.0, 1e-3) << "real time went on";
    EXPECT_EQ(ThePlayer().transform().Position(), player);
    EXPECT_EQ(TheNpc().transform().Position(), npc);
    EXPECT_EQ(Camera().transform.Position(), camera);
    EXPECT_EQ(ThePlayer().animator->StateTime(), pose);
    EXPECT_FALSE(Shown("DefeatPopup"));
    closeAd();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Frame();
    EXPECT_TRUE(Shown("DefeatPopup"));
}

TEST_F(MatchFixture, TheBoardIndexNeverRunsPastTheDressUpList) {
    // Slow girls: the countdown started at the run-in ends before the first board, so every board
    // after it asks for the next entry and the last board finds none.
    ThePlayer().moveSpeed = TheNpc().moveSpeed = 1.0f;
    engine::LogCapture log;
    StartMatch();
    const int boards = static_cast<int>(Level().dressUpArray.size());
    int mostSeen = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            mostSeen = std::max(mostSeen, Game().indexTrigger);
            return !ThePlayer().isWalk && ThePlayer().scoreCard1 > 0;
        },
        120));
    EXPECT_EQ(mostSeen, boards);
    EXPECT_FALSE(PanelOpen()) << "the board past the list opens no panel";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception"), 0);
}

} // namespace

namespace {

// A pick swings the camera; it must not stop what else is moving, such as a popup popping in.
TEST_F(MatchFixture, APickDuringAPopupsShowLeavesTheShowRunning) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 10));
    engine::GameObject* popup = GameProbe::Ui()->ShowPopup("SkipPopup");
    ASSERT_NE(popup, nullptr);
    Frame();
    auto* panel = popup->GetComponent<engine::UIPanel>();
    ASSERT_LT(panel->Alpha(), 1.0f) << "still popping in";
    TapChoice(CorrectChoice());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup->transform.localScale.x, 1.0f);
}

} // namespace

namespace {

// The countdown bar is handed the seconds left: half way through the five, it is half full.
TEST_F(MatchFixture, TheCountdownBarIsHalfFullHalfWayThroughTheChoice) {
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 10));
    engine::ProgressBar& bar = *Hud().countDownPrg.Get();
    constexpr float kTwoFrames = 2.0f / 60 / GamingView::kChoiceSeconds;
    EXPECT_NEAR(bar.Fill(), 1.0f, kTwoFrames);
    RunFor(2.5);
    EXPECT_NEAR(bar.Fill(), 0.5f, kTwoFrames) << "2.5 s left";
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, bar.Fill()) << "what is drawn";
}

struct ScreenCase {
    int width, height;
    float notchShift;
};

// The real stage booted on a screen of that size.
class FittedMatch : public MatchFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    void BeforeBoot() override {
        engine::Screen::width = GetParam().width;
        engine::Screen::height = GetParam().height;
    }
    void TearDown() override {
        MatchFixture::TearDown();
        engine::Screen::width = engine::Screen::kDefaultWidth;
        engine::Screen::height = engine::Screen::kDefaultHeight;
    }
    static float HorizontalDegrees(const engine::Camera& camera) {
        const float aspect = engine::Screen::Aspect();
        return glm::degrees(2.0f * std::atan(std::tan(glm::radians(camera.fieldOfView) / 2.0f) * aspect));
    }
    static float Y(const engine::GameObject* object) { return object->GetComponent<engine::RectTransform>()->anchoredPosition.y; }
};

TEST_P(FittedMatch, TheCameraKeepsTheReferenceWidthAndTopBarsClearTheNotch) {
    const engine::Camera& camera = *Manager::CameraManager::Instance()->mainCamera.Get();
    const float referenceHorizontal = glm::degrees(2.0f * std::atan(std::tan(glm::radians(50.0f) / 2.0f) * 1080 / 1920));
    EXPECT_NEAR(HorizontalDegrees(camera), referenceHorizontal, 1e-3);
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return Shown("GamingView"); }, 3));
    Frame(); // the shown HUD's parts start
    engine::GameObject& ui = *GameProbe::Ui()->gameObject();
    EXPECT_FLOAT_EQ(Y(ui.FindPath("MainView/LevelPill")), -90 - GetParam().notchShift);
    EXPECT_FLOAT_EQ(Y(ui.FindPath("MainView/DiamondPill")), -90 - GetParam().notchShift);
    EXPECT_FLOAT_EQ(Y(ui.FindPath("GamingView/Header")), -130 - GetParam().notchShift);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittedMatch, testing::Values(ScreenCase{1080, 1920, 0}, ScreenCase{1080, 2340, 90}),
                         [](const auto& c) { return std::to_string(c.param.width) + "x" + std::to_string(c.param.height); });

} // namespace
