#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/ProgressBar.h"
#include "game/ui/BaseUIView.h"

namespace View {

// After a win: the player picks the romance scene, a free proposal or a hug or kiss behind a
// rewarded ad, while a five-second countdown runs that picks the proposal when it ends. The
// countdown waits while the chosen ad is on the screen; its reward plays the scene, and an ad that
// ends without one proposes at once. One choice per show: whatever comes later starts nothing.
class PunishmentSelectView : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(PunishmentSelectView)

    static constexpr float kChoiceSeconds = 5.0f;
    static constexpr const char* kCountDownTxt = "CountDownTxt";

    float totalTime = kChoiceSeconds;
    engine::Handle<engine::ProgressBar> countDownPrg;

    void Reflect(engine::FieldVisitor& v) override { v.Field("countDownPrg", countDownPrg); }
    void OnEnable() override;
    void Start() override;

    void PlayTimeline(const std::string& timelineName);
    engine::Routine CountDown();

private:
    void ChooseProposal();
    // The hug or kiss: the events, then the scene once the rewarded ad pays out.
    void RequestRewarded(const std::string& name, const std::string& timelineName);
    // Plays the scene unless this show already chose; true when it did.
    bool Choose(const std::string& timelineName, bool withRose);
    void Close();
    void ShowSeconds();

    bool chosen_ = false;
    bool adOnScreen_ = false;
    int show_ = 0; // tells a late reward from another show's
};

} // namespace View
