#pragma once
#include "engine/core/Fields.h"
#include "engine/ui/ProgressBar.h"
#include "game/ui/BaseUIView.h"

// The opening screen: a bar fills in three seconds, then the main screen comes up and the stage
// is set for the current level.
class LoadingView : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(LoadingView)

    static constexpr float kLoadingSeconds = 3.0f;

    engine::Handle<engine::ProgressBar> loadingBar;

    void Reflect(engine::FieldVisitor& v) override { v.Field("loadingBar", loadingBar); }
    void Start() override { SetProgerssor(); }

    void SetProgerssor();
};
