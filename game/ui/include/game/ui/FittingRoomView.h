#pragma once
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Fields.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BaseUIView.h"
#include "game/ui/ItemUI.h"

// The fitting room: one cell per unlocked boyfriend outfit, or an empty-state note when nothing
// is unlocked yet. While it is open the camera frames the boyfriend, who wears what is chosen.
class FittingRoomView : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(FittingRoomView)

    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::RectTransform> noCloth;
    // Where the camera stands while the room is open.
    engine::Handle<engine::GameObject> cameraSpot;
    // Sparkles over him when he puts an outfit on.
    engine::Handle<engine::ParticleEffect> putOnVFX;
    engine::Handle<ItemUI> currentManClothItem;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;

    void CreateCloth();
    void PlayPutOn();

private:
    void Back();

    bool boyfriendWasHidden_ = false;
};
