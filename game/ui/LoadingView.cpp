/*
 * Fills the loading bar with a tween and, when it completes, hands over to the main screen and
 * starts what belongs to it: background music, the level's surroundings and the ad banner. The
 * time is fixed and follows no real loading progress.
 */
#include "game/ui/LoadingView.h"

#include "engine/tween/Tween.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/stage/AudioManager.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"

void LoadingView::SetProgerssor() {
    engine::Tweens::Float(*this, 0.0f, 1.0f, kLoadingSeconds, [this](float value) {
        loadingBar->SetValue(value, false);
    })->OnComplete([this] {
        UiLayerCalls::HideOwn(*gameObject());
        UiLayerCalls::ShowView(NameUtils::MainView);
        Manager::AudioManager::Instance()->PlayBgAudio();
        Manager::LevelManager::Instance()->SetEnv();
        Manager::ResManager::Instance()->ActiveRose(false);
        Monetize::AdManager::ShowBanner();
    });
}
