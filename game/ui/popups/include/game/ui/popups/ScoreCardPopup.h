#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"

namespace Popup {

// Shows one girl's three judges' cards during her show, then closes itself.
class ScoreCardPopup : public engine::Component {
public:
    ENGINE_COMPONENT(ScoreCardPopup)

    static constexpr float kShownSeconds = 3.1f;

    engine::Handle<engine::TextLabel> scoreTxt1;
    engine::Handle<engine::TextLabel> scoreTxt2;
    engine::Handle<engine::TextLabel> scoreTxt3;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("scoreTxt1", scoreTxt1);
        v.Field("scoreTxt2", scoreTxt2);
        v.Field("scoreTxt3", scoreTxt3);
    }
    void Start() override;

    // Adds the cards to the app's running total and shows them.
    void SetScoreTxt(int score1, int score2, int score3);
    void HidePopup();
};

} // namespace Popup
