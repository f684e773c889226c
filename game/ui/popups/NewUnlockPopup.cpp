/*
 * Offers the outfit being worked towards and ends the match by one of three routes: paying,
 * watching a rewarded ad, or declining. VictoryPopup hands over the unpaid claim and the icon; all
 * three routes meet in End, which settles the outfit list, hides the popup and passes diamonds and
 * list to GameVictory together. The ended_ flag lets only the first route through, whatever
 * buttons or ad callbacks follow.
 */
#include "game/ui/popups/NewUnlockPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"

using Monetize::AdManager;
using Tracking::TrackingProxy;

namespace Popup {
namespace {

// Level 6 is tracked as "boy_cloth_6" with the value "level:6".
void TrackBoyCloth() {
    const std::string level = std::to_string(GameData::Level());
    TrackingProxy::Track("boy_cloth_" + level, "level:" + level);
}

} // namespace

void NewUnlockPopup::Start() {
    // Decided once, here, so the claim must be set by now or the button is judged on the stored
    // gems alone.
    if (CanBuy()) {
        SetButtonListener(NameUtils::ButtonPayDiamond, [this] { Pay(); });
    } else if (auto* button = payDiamondButton.Get()) {
        button->interactable = false;
        LookDisabled(*button->gameObject());
    }
    SetButtonListener(NameUtils::ButtonFree, [this] {
        const std::string value = TrackingProxy::LevelValue(GameData::Level(), ",type:BONUS,name:newUnlock");
        TrackingProxy::Track("Rv Button", value);
        if (AdManager::IsRvReady()) TrackingProxy::Track("Show Ad Rv", value);
        // The reward may come after this popup is gone or has ended the match: then it does nothing.
        engine::Handle<NewUnlockPopup> self(this);
        AdManager::ShowRv(
            [self] {
                if (self.IsAlive()) self->FreeReward();
            },
            nullptr);
    });
    SetButtonListener(NameUtils::ButtonLoseit, [this] { LoseIt(); });
}

void NewUnlockPopup::SetClothIcon(const std::shared_ptr<engine::Sprite>& sprite) { SetSprite(NameUtils::ClothIcon, sprite); }

void NewUnlockPopup::LookDisabled(engine::GameObject& button) const {
    // Greyed and dimmed, as players know a button they cannot press.
    for (auto* image : button.GetComponentsInChildren<engine::Image>()) {
        // Weighted brightness, with green counting most. Pure red has a grey of 0.3; mixed 85%
        // towards it and darkened by a tenth, it ends near (0.36, 0.23, 0.23), with alpha
        // untouched.
        const glm::vec3 rgb(image->color);
        const float grey = glm::dot(rgb, glm::vec3(0.3f, 0.59f, 0.11f));
        image->color = glm::vec4(glm::mix(rgb, glm::vec3(grey), 0.85f) * 0.9f, image->color.a);
    }
    // Multiplies the current alpha, so a second call would dim the text further.
    for (auto* text : button.GetComponentsInChildren<engine::TextBase>()) text->color.a *= 0.6f;
}

// Points into ResManager's own list, so it lasts only while that list is not resized; null when no
// outfit has the stored name.
ManClothToSaveLocal* NewUnlockPopup::Target() const {
    const std::string name = GameData::CurrentUnlockingCloth();
    for (auto& cloth : Manager::ResManager::Instance()->manClothList)
        if (cloth.name == name) return &cloth;
    return nullptr;
}

bool NewUnlockPopup::CanBuy() const {
    // The claim is not stored yet (it lands with this popup's ending), so it counts as held.
    const long long held = std::min<long long>(GameData::Gem() + claim_, std::numeric_limits<int>::max());
    return MatchRules::CanBuy(static_cast<int>(held), Manager::ResManager::Instance()->manClothList,
                              GameData::CurrentUnlockingCloth());
}

void NewUnlockPopup::End(MatchRules::UnlockEnd end, int price) {
    if (ended_) return;
    ended_ = true;
    // The net change in diamonds: a claim of 30 against a price of 100 would give -70, the rest
    // coming out of gems already held.
    GameData::Victory won{claim_ - price, std::nullopt};
    auto* res = Manager::ResManager::Instance();
    // Without a matching outfit the victory carries no clothing list, only the diamonds.
    if (Target()) {
        MatchRules::SettleUnlock(res->manClothList, GameData::CurrentUnlockingCloth(), end);
        won.clothList = res->manClothList;
    }
    UiLayerCalls::HideOwn(*gameObject());
    Manager::GameManager::Instance()->GameVictory(won);
}

void NewUnlockPopup::Pay() {
    // A price paid for nothing would be lost: only a locked outfit is sold.
    if (ended_ || !CanBuy()) return;
    TrackingProxy::Track("Consumption", TrackingProxy::LevelValue(GameData::Level(), ",type:EQ,name:unlockCloth"));
    TrackBoyCloth();
    End(MatchRules::UnlockEnd::Pay, MatchRules::kUnlockPrice);
}

// End has the same guard, but checking here keeps a late reward from being tracked as an unlock.
void NewUnlockPopup::FreeReward() {
    if (ended_) return;
    TrackBoyCloth();
    End(MatchRules::UnlockEnd::Free);
}

void NewUnlockPopup::LoseIt() { End(MatchRules::UnlockEnd::Lose); }

} // namespace Popup
