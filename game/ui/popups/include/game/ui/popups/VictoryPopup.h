#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/ProgressBar.h"
#include "game/ui/BaseUIView.h"

namespace Popup {

// The last screen of a won match: pays the diamonds, shows how far the boyfriend's next outfit
// has come, and ends the match or hands over to the new-unlock popup every third level.
class VictoryPopup : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(VictoryPopup)

    static constexpr float kWaitRealSeconds = 1.0f;
    static constexpr float kProgressSeconds = 0.5f;

    engine::Handle<engine::ProgressBar> unlockPrg;
    engine::Handle<engine::GameObject> bottomBtn;
    engine::Handle<engine::GameObject> newCloth;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void SetChampionCount(int count);
    void SetDiamondCount(long long count);
    void SetUnlockPrg();

    // The unlock bar's ends for a won level: one third more at each level, full every third.
    static float ProgressStart(int level);
    static float ProgressEnd(int level);

private:
    engine::Routine FirstShow();
    // The outfit being worked towards, as the unlock rules choose it.
    void ChooseUnlockingCloth(int level);
    void ShowProgress(float value);
    void Claim(bool rewarded);

    bool ended_ = false; // the match has been ended from here: nothing more is paid
};

} // namespace Popup
