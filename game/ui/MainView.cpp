/*
 * Fills the main screen's texts and binds its buttons. OnEnable rewrites the texts on each show,
 * since level and diamonds may have changed meanwhile, while Start binds the buttons once.
 */
#include "game/ui/MainView.h"

#include "engine/ui/SoundPlayer.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/TrackingProxy.h"
#include "game/ui/NameUtils.h"

using Tracking::TrackingProxy;

namespace {
std::string LevelLabel() { return "Level " + std::to_string(GameData::Level()); }
std::string SoundLabel() { return GameData::Muted() ? "Sound Off" : "Sound On"; }
} // namespace

void MainView::OnEnable() {
    SetTmpTxt(NameUtils::LevelTxt, LevelLabel());
    SetTmpTxt(NameUtils::DiamondCountTxt, std::to_string(GameData::Gem()));
    SetTmpTxt(NameUtils::SoundTxt, SoundLabel());
}

void MainView::Start() {
    SetButtonListener(NameUtils::ButtonStart, [] {
        UiLayerCalls::HideView(NameUtils::MainView);
        Manager::GameManager::Instance()->StartGame();
    });
    SetButtonListener(NameUtils::ButtonFittingRoom, [] {
        TrackingProxy::Track("SubUI Enter", TrackingProxy::LevelValue(GameData::Level(), ",name:collection"));
        // Read at the tap, not when the button is bound, so the event carries the level of that
        // moment: at level 7 it is "boy_checkclose_7" with "level:7".
        const std::string level = std::to_string(GameData::Level());
        TrackingProxy::Track("boy_checkclose_" + level, "level:" + level);
        UiLayerCalls::HideView(NameUtils::MainView);
        UiLayerCalls::ShowView(NameUtils::FittingRoomView);
    });
    SetButtonListener(NameUtils::ButtonSound, [this] {
        const bool muted = !GameData::Muted();
        // Stored before the label is written, because SoundLabel reads the setting back from
        // GameData.
        GameData::SetMuted(muted);
        engine::SoundPlayer::SetMuted(muted);
        SetTmpTxt(NameUtils::SoundTxt, SoundLabel());
    });
    SetTmpTxt(NameUtils::LevelTxt, LevelLabel());
}
