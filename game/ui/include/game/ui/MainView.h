#pragma once
#include "game/ui/BaseUIView.h"

// The main screen: level and diamonds, a start button and the fitting-room button.
class MainView : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(MainView)

    void OnEnable() override;
    void Start() override;
};
