#pragma once
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/ProgressBar.h"
#include "game/ui/BaseUIView.h"

class BaseCharacter;

// The runway HUD: theme, level and both scores; at each board a panel of clothing choices with a
// five-second countdown, after which the last pick and the rival's pick are scored.
class GamingView : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(GamingView)

    static constexpr float kChoiceSeconds = 5.0f;

    engine::Handle<engine::ProgressBar> countDownPrg;
    engine::Handle<engine::GameObject> selectParent;
    engine::Handle<engine::GameObject> bottomObj;
    engine::Handle<engine::ParticleEffect> playerAddScoreVFX;
    engine::Handle<engine::ParticleEffect> npcAddScoreVFX;
    float totalTime = kChoiceSeconds;
    std::string currentClothName;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void InitGameView();
    void ShowSelect();
    void HideSelect();
    void SetSelectParentsSprite(const std::string& spriteName);
    void SetSelectButtonsListener();
    engine::Routine CountDown();
    void SetPlayerScore();
    void SetNpcScore();
    void SetPlayerScoreText();
    void SetNpcScoreText();

private:
    void Pick(engine::GameObject& choice, int boardIndex);
    // A pick against the current board's entry: a correct one counts and scores more.
    void Score(BaseCharacter& girl, const std::string& pick) const;
    // The dress-up entry of a board, or null past the end of the list.
    const std::string* EntryAt(int index) const;
    int tempIndex_ = 0;
};
