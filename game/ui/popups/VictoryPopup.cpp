/*
 * Presents a won match and pays it out once. Start launches the FirstShow routine, which fills the
 * counters, wires both claim buttons but hides the bottom one's object, picks the outfit, waits,
 * and then animates the bar and the outfit's fill together. The tween's completion brings the
 * bottom button back. Claim is where both payouts meet: it either ends the match through
 * GameVictory or passes the diamonds, still unpaid, to NewUnlockPopup.
 */
#include "game/ui/popups/VictoryPopup.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MatchRules.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/popups/NewUnlockPopup.h"
#include "game/wardrobe/ResLib.h"

using Manager::ResManager;
using Monetize::AdManager;
using Tracking::TrackingProxy;

namespace Popup {
namespace {

int MatchTotal() { return ResManager::Instance()->player->totalScore; }

} // namespace

void VictoryPopup::Reflect(engine::FieldVisitor& v) {
    v.Field("unlockPrg", unlockPrg);
    v.Field("bottomBtn", bottomBtn);
    v.Field("newCloth", newCloth);
}

// Levels 1, 2 and 3 start at 0, 1/3 and 2/3, and level 4 starts at 0 again.
float VictoryPopup::ProgressStart(int level) { return static_cast<float>((level - 1) % 3) / 3.0f; }

// Levels 1, 2 and 3 end at 1/3, 2/3 and 1. The remainder 0 needs its own case, or every third
// level would run back to empty.
float VictoryPopup::ProgressEnd(int level) {
    const int step = level % 3;
    return step == 0 ? 1.0f : static_cast<float>(step) / 3.0f;
}

void VictoryPopup::Start() {
    StartRoutine("FirstShow", [this] { return FirstShow(); });
}

void VictoryPopup::SetChampionCount(int count) { SetTmpTxt(NameUtils::ChampionCountTxt, std::to_string(count)); }

void VictoryPopup::SetDiamondCount(long long count) { SetTmpTxt(NameUtils::DiamondCountTxt, std::to_string(count)); }

void VictoryPopup::ChooseUnlockingCloth(int level) {
    const std::string stored = GameData::CurrentUnlockingCloth();
    const std::string target = MatchRules::UnlockTarget(level, ResManager::Instance()->manClothList, stored);
    // Writes only a real change; an empty answer keeps the stored outfit.
    if (!target.empty() && target != stored) GameData::SetCurrentUnlockingCloth(target);
}

engine::Routine VictoryPopup::FirstShow() {
    const int level = GameData::Level();
    auto* res = ResManager::Instance();
    SetChampionCount(Manager::LevelManager::Instance()->scoreCardTotalScore);
    // Shows the amount without the ad; Claim works it out again with its own flag.
    SetDiamondCount(MatchRules::ClaimDiamonds(MatchTotal(), false));
    if (res->GetManClothIsAllUnlock() && newCloth) newCloth->SetActive(false);
    SetButtonListener(NameUtils::ButtonClaim, [this] { Claim(false); });
    SetButtonListener(NameUtils::ButtonMultipleClaim, [this] {
        const std::string value = TrackingProxy::LevelValue(GameData::Level(), ",type:BONUS,name:multipleClaim");
        TrackingProxy::Track("Rv Button", value);
        if (AdManager::IsRvReady()) TrackingProxy::Track("Show Ad Rv", value);
        // The reward may come after this popup is gone or has ended the match: then it pays nothing.
        engine::Handle<VictoryPopup> self(this);
        AdManager::ShowRv(
            [self] {
                if (self.IsAlive()) self->Claim(true);
            },
            nullptr);
    });
    // Hidden until the bar has finished, when SetUnlockPrg shows it again.
    bottomBtn->SetActive(false);
    // Must come before the sprites are set, as they are looked up by the outfit name stored here.
    ChooseUnlockingCloth(level);
    const auto& lib = Common::ResLib::Instance();
    SetSprite(NameUtils::MaskCloth, lib.GetManClothSpriteByName(GameData::CurrentUnlockingCloth()));
    SetSprite(NameUtils::Cloth, lib.GetManClothSpriteByName(GameData::CurrentUnlockingCloth()));
    // Bar and outfit both stand at the level's starting value during the wait, so the tween begins
    // without a jump.
    unlockPrg->SetValue(ProgressStart(level), true);
    ShowProgress(ProgressStart(level));
    co_await engine::WaitRealSeconds{kWaitRealSeconds};
    SetUnlockPrg();
}

void VictoryPopup::ShowProgress(float value) {
    // The outfit fills in with the bar, over its dark silhouette.
    for (const auto& control : controlDic[NameUtils::Cloth])
        if (auto* image = dynamic_cast<engine::Image*>(control.Get())) image->fillAmount = value;
}

void VictoryPopup::SetUnlockPrg() {
    const int level = GameData::Level();
    // Runs from the same start value FirstShow displayed; at level 2 both bar and outfit go from
    // 1/3 to 2/3 in half a second.
    engine::Tweens::Float(*this, ProgressStart(level), ProgressEnd(level), kProgressSeconds, [this](float value) {
        unlockPrg->SetValue(value);
        ShowProgress(value);
    })->OnComplete([this] { bottomBtn->SetActive(true); });
}

void VictoryPopup::Claim(bool rewarded) {
    // A button press and a late ad reward can both arrive here; the first one wins.
    if (ended_) return;
    ended_ = true;
    const long long diamonds = MatchRules::ClaimDiamonds(MatchTotal(), rewarded);
    TrackingProxy::Track("Get Reward",
                         TrackingProxy::LevelValue(GameData::Level(), ",type:Gold,name:Gem,amount:" + std::to_string(diamonds)));
    UiLayerCalls::HideOwn(*gameObject());
    // No outfit to offer, so the diamonds are paid and the match ends here.
    if (!MatchRules::OffersUnlock(GameData::Level(), ResManager::Instance()->manClothList, GameData::CurrentUnlockingCloth())) {
        Manager::GameManager::Instance()->GameVictory({diamonds});
        return;
    }
    engine::GameObject* next = UiLayerCalls::ShowPopup(NameUtils::NewUnlockPopup);
    auto* unlock = next ? next->GetComponent<NewUnlockPopup>() : nullptr;
    if (!unlock) { // no way on without it: end the match here (the layer has logged why)
        Manager::GameManager::Instance()->GameVictory({diamonds});
        return;
    }
    // The claim is handed on instead of paid, because NewUnlockPopup includes it in its own
    // GameVictory call; paying here as well would count it twice.
    unlock->SetClaim(diamonds);
    unlock->SetClothIcon(Common::ResLib::Instance().GetManClothSpriteByName(GameData::CurrentUnlockingCloth()));
}

} // namespace Popup
