/*
 * Implements the two interfaces through which the match flow acts on the scene: one drives and
 * resets the characters and the stage, the other fills the HUD and popups. Both forward to manager
 * instances looked up at the time of the call, so they hold no state of their own. StartRun sets a
 * run going, EndWin and EndLoss stop what PlayWin and PlayLoss began, and ResetStage puts the
 * start state back. BindMatchLayers has to run before a match uses either interface.
 */
#include "game/MatchBindings.h"

#include "engine/ui/Image.h"
#include "game/flow/MatchStage.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/stage/DirectorManager.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/stage/StageScreens.h"
#include "game/ui/GamingView.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/ScoreCardPopup.h"
#include "game/ui/popups/SocialSharePopup.h"

using Manager::ResManager;
using Utils::DeZarPosUtils;

namespace {

// Needs a living UIManager with gamingView set; neither is checked here.
GamingView& Hud() { return *Manager::UIManager::Instance()->gamingView.Get(); }

class StagePlay final : public MatchStage {
public:
    engine::GameObject* PlayerObject() override { return ResManager::Instance()->player->gameObject(); }

    void StartRun() override {
        auto* res = ResManager::Instance();
        res->npc->StartWalk();
        res->player->StartWalk();
        UiLayerCalls::ShowView("GamingView");
        // InitGameView is also how OfferChoices puts the choices up, so HideSelect has to come
        // after it: the run starts with the HUD filled and the choices out of sight.
        Hud().InitGameView();
        Hud().HideSelect();
        res->CreateBoard();
    }

    int PlayerTotal() override { return ResManager::Instance()->player->totalScore; }
    int RivalTotal() override { return ResManager::Instance()->npc->totalScore; }

    void PlayWin() override {
        auto* res = ResManager::Instance();
        res->player->PlayDance();
        res->npc->DropWater();
    }
    void PlayLoss() override { ResManager::Instance()->player->PlaySad(); }

    void EndWin() override {
        auto* res = ResManager::Instance();
        res->player->StopDance();
        res->npc->StopDropWater();
        // The timeline is optional: a win can end without a DirectorManager, while ResManager and
        // its characters must exist.
        if (auto* director = Manager::DirectorManager::Instance()) director->StopTimeLine();
    }
    void EndLoss() override { ResManager::Instance()->player->StopSad(); }

    void ResetStage() override {
        auto* res = ResManager::Instance();
        ResetGirl(*res->player.Get(), DeZarPosUtils::OriginalPlayerPos);
        // ResetGirl restores the position alone, so the rotation is set back separately.
        res->player->transform().SetEulerAngles(DeZarPosUtils::OriginalPlayerRot);
        ResetGirl(*res->npc.Get(), DeZarPosUtils::OriginalNpcPos);
        res->rose->SetActive(false);
        res->ResetDropWater();
        res->ResetNpcManPos();
        res->ResetBoard();
        res->endTrigger->SetActive(true);
    }

private:
    // Dressed as at the start, her picks and scores cleared, standing at `position`.
    static void ResetGirl(BaseCharacter& girl, glm::vec3 position) {
        girl.InitCloth();
        girl.correctCount = 0;
        girl.totalScore = 0;
        girl.ResetHandheld();
        girl.ResetHat();
        girl.transform().SetPosition(position);
    }
};

class ScreensPlay final : public StageScreens {
public:
    void OfferChoices() override { Hud().InitGameView(); }

    // A choice is named by the sprite it shows, found through the child number `index` of
    // selectParent, that child's first child and its Image. A null at a step of this chain gives
    // an empty string.
    std::string ChoiceName(int index) override {
        engine::GameObject* choice = Hud().selectParent->Child(index);
        engine::GameObject* frame = choice ? choice->Child(0) : nullptr;
        auto* picture = frame ? frame->GetComponent<engine::Image>() : nullptr;
        return picture && picture->sprite ? picture->sprite->name : std::string();
    }

    void ShowPlayerTotal() override { Hud().SetPlayerScoreText(); }
    void ShowRivalTotal() override { Hud().SetNpcScoreText(); }

    void ShowScoreCards(int card1, int card2, int card3) override {
        if (engine::GameObject* popup = UiLayerCalls::ShowPopup("ScoreCardPopup"))
            if (auto* cards = popup->GetComponent<Popup::ScoreCardPopup>()) cards->SetScoreTxt(card1, card2, card3);
    }

    // Kept in a static member, so the photo can be handed over before a share popup exists; a new
    // photo replaces the last one.
    void KeepPhoto(engine::Picture photo) override { SocialSharePopup::Screenshot = std::move(photo); }
};

} // namespace

void BindMatchLayers() {
    // Stateless, so one pair serves every session of the process.
    static StagePlay stage;
    static ScreensPlay screens;
    // Function statics outlive this call, so a reference kept by Bind stays valid while matches
    // run.
    MatchStage::Bind(stage);
    StageScreens::Bind(screens);
}
