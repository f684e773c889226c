// A phone narrower than 9:16 gets a canvas narrower than the 1080 units the screens are drawn
// on: what runs from edge to edge, and the cards and choices in it, stay on the screen.
#include "engine/platform/ScreenSync.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/ui/NameUtils.h"
#include "game/stage/ResManager.h"
#include "game/ui/popups/SkipPopup.h"
#include "game/ui/popups/SocialSharePopup.h"
#include "tests/match/MatchFixture.h"

namespace {

class NarrowScreen : public MatchFixture, public testing::WithParamInterface<glm::ivec2> {
protected:
    void BeforeBoot() override {
        engine::Screen::width = GetParam().x;
        engine::Screen::height = GetParam().y;
    }
    void TearDown() override {
        MatchFixture::TearDown();
        engine::Screen::width = engine::Screen::kDefaultWidth;
        engine::Screen::height = engine::Screen::kDefaultHeight;
    }
    // Every path under the UI is on the canvas from side to side.
    void ExpectAcross(const std::vector<std::string>& paths) const {
        engine::UILayer& ui = *GameProbe::Ui();
        const float width = ui.GetCanvas().Size().x;
        for (const std::string& path : paths) {
            const engine::GameObject* object = ui.gameObject()->FindPath(path);
            ASSERT_NE(object, nullptr) << path;
            const engine::Rect r = object->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_GE(r.min.x, -0.5f) << path << " runs off the left of a canvas " << width << " wide";
            EXPECT_LE(r.max.x, width + 0.5f) << path << " runs off the right of a canvas " << width << " wide";
        }
    }
};

TEST_P(NarrowScreen, TheHudTheRomanceCardsAndTheWinPathsPopupsStayOnTheScreen) {
    engine::ApplyScreenSize(GetParam(), {0, 0});
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 30));
    ExpectAcross({"GamingView/Header", "GamingView/Bottom", "GamingView/Bottom/Choices/Choice0", "GamingView/Bottom/Choices/Choice3"});

    UiLayerCalls::ShowView(NameUtils::PunishmentSelectView);
    Frame();
    ExpectAcross({"PunishmentSelectView/Panel", "PunishmentSelectView/Panel/Cards/" + std::string(NameUtils::ButtonProposal),
                  "PunishmentSelectView/Panel/Cards/" + std::string(NameUtils::ButtonKiss)});
    UiLayerCalls::HideView(NameUtils::PunishmentSelectView);

    SocialSharePopup::Screenshot = Manager::ResManager::Instance()->Capture();
    for (const auto& [popup, panel] : {std::pair{Popup::SkipPopup::kSharePopupName, "Post"}, std::pair{"VictoryPopup", "Panel"},
                                       std::pair{"NewUnlockPopup", "Panel"}}) {
        engine::GameObject* shown = UiLayerCalls::ShowPopup(popup);
        ASSERT_NE(shown, nullptr) << popup;
        RunFor(0.5); // its pop
        const engine::Rect r = shown->FindPath(panel)->GetComponent<engine::RectTransform>()->WorldRect();
        const float width = GameProbe::Ui()->GetCanvas().Size().x;
        EXPECT_GE(r.min.x, -0.5f) << popup << " runs off the left of a canvas " << width << " wide";
        EXPECT_LE(r.max.x, width + 0.5f) << popup << " runs off the right of a canvas " << width << " wide";
        UiLayerCalls::HideOwn(*shown);
    }
}

// A 19.5:9 phone (390 x 844 at pixel ratio 3) and a 21:9 one.
INSTANTIATE_TEST_SUITE_P(Phones, NarrowScreen, testing::Values(glm::ivec2{1170, 2532}, glm::ivec2{1080, 2520}),
                         [](const auto& c) { return std::to_string(c.param.x) + "x" + std::to_string(c.param.y); });

} // namespace
