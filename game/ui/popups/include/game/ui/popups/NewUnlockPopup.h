#pragma once
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "game/flow/MatchRules.h"
#include "game/foundation/ManClothToSaveLocal.h"
#include "game/ui/BaseUIView.h"

namespace Popup {

// Every third won level: the boyfriend's outfit worked towards, for diamonds, for a rewarded ad
// or not at all. Each way ends the match, once.
class NewUnlockPopup : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(NewUnlockPopup)

    engine::Handle<engine::Button> payDiamondButton;

    void Reflect(engine::FieldVisitor& v) override { v.Field("payDiamondButton", payDiamondButton); }
    void Start() override;

    void SetClothIcon(const std::shared_ptr<engine::Sprite>& sprite);
    // The victory's diamonds, saved with this popup's ending so that the two land together.
    void SetClaim(long long diamonds) { claim_ = diamonds; }

private:
    void Pay();
    void FreeReward();
    void LoseIt();
    // Settles the outfit as the unlock rules say, saves it with the claim less the price, closes
    // and ends the match; nothing when the match was already ended from here.
    void End(MatchRules::UnlockEnd end, int price = 0);
    bool CanBuy() const;
    ManClothToSaveLocal* Target() const;
    void LookDisabled(engine::GameObject& button) const;

    bool ended_ = false;
    long long claim_ = 0;
};

} // namespace Popup
