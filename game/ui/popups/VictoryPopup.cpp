#include "game/ui/popups/VictoryPopup.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/UiLayerCalls.h"
#include "game/ui/popups/NewUnlockPopup.h"
#include "game/wardrobe/ResLib.h"

using Manager::ResManager;
using Monetize::AdManager;
using Tracking::TrackingProxy;

namespace Popup {
namespace {

int MatchTotal() { return ResManager::Instance()->player->totalScore; }

bool NamesListedCloth(const std::string& name) {
    const auto& list = ResManager::Instance()->manClothList;
    return std::any_of(list.begin(), list.end(), [&](const ManClothToSaveLocal& c) { return c.name == name; }) &&
           Common::ResLib::Instance().GetManClothSpriteByName(name) != nullptr;
}

} // namespace

void VictoryPopup::Reflect(engine::FieldVisitor& v) {
    v.Field("unlockPrg", unlockPrg);
    v.Field("bottomBtn", bottomBtn);
    v.Field("newCloth", newCloth);
}

float VictoryPopup::ProgressStart(int level) { return static_cast<float>((level - 1) % 3) / 3.0f; }

float VictoryPopup::ProgressEnd(int level) {
    const int step = level % 3;
    return step == 0 ? 1.0f : static_cast<float>(step) / 3.0f;
}

bool VictoryPopup::OffersUnlock(int level, bool allUnlocked) { return !allUnlocked && level % 3 == 0; }

void VictoryPopup::Start() { StartRoutine("FirstShow", [this] { return FirstShow(); }); }

void VictoryPopup::SetChampionCount(int count) { SetTmpTxt(NameUtils::ChampionCountTxt, std::to_string(count)); }

void VictoryPopup::SetDiamondCount(long long count) { SetTmpTxt(NameUtils::DiamondCountTxt, std::to_string(count)); }

void VictoryPopup::ChooseUnlockingCloth(int level, bool allUnlocked) {
    if (allUnlocked) return;
    // A stored name from elsewhere that is no outfit would leave nothing to unlock: draw again.
    if (level % 3 == 1 || !NamesListedCloth(GameData::CurrentUnlockingCloth()))
        GameData::SetCurrentUnlockingCloth(ResManager::Instance()->RandomManCloth().name);
}

engine::Routine VictoryPopup::FirstShow() {
    const int level = GameData::Level();
    auto* res = ResManager::Instance();
    SetChampionCount(Manager::LevelManager::Instance()->scoreCardTotalScore);
    SetDiamondCount(static_cast<long long>(MatchTotal()) * kClaimFactor);
    const bool allUnlocked = res->GetManClothIsAllUnlock();
    if (allUnlocked && newCloth) newCloth->SetActive(false);
    SetButtonListener(NameUtils::ButtonClaim, [this] { Claim(kClaimFactor); });
    SetButtonListener(NameUtils::ButtonMultipleClaim, [this] {
        const std::string value = TrackingProxy::LevelValue(GameData::Level(), ",type:BONUS,name:multipleClaim");
        TrackingProxy::Track("Rv Button", value);
        if (AdManager::IsRvReady()) TrackingProxy::Track("Show Ad Rv", value);
        // The reward may come after this popup is gone or has ended the match: then it pays nothing.
        engine::Handle<VictoryPopup> self(this);
        AdManager::ShowRv([self] { if (self.IsAlive()) self->Claim(kRewardedClaimFactor); }, nullptr);
    });
    bottomBtn->SetActive(false);
    ChooseUnlockingCloth(level, allUnlocked);
    const auto& lib = Common::ResLib::Instance();
    SetSprite(NameUtils::MaskCloth, lib.GetManClothSpriteByName(GameData::CurrentUnlockingCloth()));
    SetSprite(NameUtils::Cloth, lib.GetManClothSpriteByName(GameData::CurrentUnlockingCloth()));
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
    engine::Tweens::Float(*this, ProgressStart(level), ProgressEnd(level), kProgressSeconds, [this](float value) {
        unlockPrg->SetValue(value);
        ShowProgress(value);
    })->OnComplete([this] { bottomBtn->SetActive(true); });
}

void VictoryPopup::Claim(int factor) {
    if (ended_) return;
    ended_ = true;
    const long long diamonds = static_cast<long long>(MatchTotal()) * factor;
    TrackingProxy::Track("Get Reward", TrackingProxy::LevelValue(GameData::Level(), ",type:Gold,name:Gem,amount:" + std::to_string(diamonds)));
    UiLayerCalls::HideOwn(*gameObject());
    if (!OffersUnlock(GameData::Level(), ResManager::Instance()->GetManClothIsAllUnlock())) {
        Manager::GameManager::Instance()->GameVictory({diamonds});
        return;
    }
    engine::GameObject* next = UiLayerCalls::ShowPopup(NameUtils::NewUnlockPopup);
    auto* unlock = next ? next->GetComponent<NewUnlockPopup>() : nullptr;
    if (!unlock) { // no way on without it: end the match here (the layer has logged why)
        Manager::GameManager::Instance()->GameVictory({diamonds});
        return;
    }
    unlock->SetClaim(diamonds);
    unlock->SetClothIcon(Common::ResLib::Instance().GetManClothSpriteByName(GameData::CurrentUnlockingCloth()));
}

} // namespace Popup
