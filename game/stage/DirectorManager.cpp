/*
 * Plays named timelines held by child objects and answers the signals they send. PlayTimeLine
 * remembers the running director, the PauseTimeline signal freezes it and prepares the photo, and
 * StopVfx takes the photo kPhotoSeconds later. After that comes the SkipPopup, at once or behind
 * an interstitial during which game time stands still.
 */
#include "game/stage/DirectorManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameData.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/AudioManager.h"
#include "game/stage/NpcMan.h"
#include "game/stage/ResManager.h"
#include "game/stage/StageScreens.h"

using Tracking::TrackingProxy;

namespace Manager {

void DirectorManager::AwakeHook() {
    // Receivers are found by text, so each name here must equal the signal name in the timelines.
    // ResManager is looked up when a signal arrives, so it need not exist yet at this point.
    const std::pair<const char*, std::function<void()>> receivers[] = {
        {"PauseTimeline", [this] { PauseTimeline(); }},
        {"StopTimeLine", [this] { StopTimeLine(); }},
        {"ShowNpcMan", [] { ResManager::Instance()->ShowNpcMan(); }},
        {"HideNpcMan", [] { ResManager::Instance()->HideNpcMan(); }},
        {"ShowPoseSparkle", [] { ResManager::Instance()->ShowPoseSparkle(); }},
        {"StopPoseSparkle", [] { ResManager::Instance()->StopPoseSparkle(); }},
        {"PlayerRun", [] { ResManager::Instance()->npcMan->GetComponent<DefaultNamespace::NpcMan>()->PlayerRun(); }},
    };
    for (const auto& child : gameObject()->Children())
        if (auto* director = child->GetComponent<engine::TimelineDirector>())
            for (const auto& [signal, call] : receivers) director->SetReceiver(signal, call);
}

// Gives null both for an unknown child and for a child without a director, so PlayTimeLine has one
// error case to handle.
engine::TimelineDirector* DirectorManager::Timeline(const std::string& name) const {
    engine::GameObject* child = gameObject()->FindChild(name);
    return child ? child->GetComponent<engine::TimelineDirector>() : nullptr;
}

// Runs before each play, so the timeline drives the camera that is current then; without a camera
// the binding is left as it was.
void DirectorManager::BindStage(engine::TimelineDirector& director) const {
    if (auto* cameras = CameraManager::Instance(); cameras && cameras->mainCamera)
        director.SetBinding("MainCamera", cameras->mainCamera->gameObject());
}

void DirectorManager::PlayTimeLine(const std::string& name) {
    engine::TimelineDirector* director = Timeline(name);
    // The romance timelines are checked at start, so only a name of no scene lands here.
    if (!director) {
        engine::Log::Error("DirectorManager: no timeline \"" + name + "\"");
        return;
    }
    // A scene left frozen by an earlier play would go on holding the camera.
    if (auto* earlier = playableDirector.Get(); earlier && earlier != director) earlier->Stop();
    playableDirector = engine::Handle<engine::TimelineDirector>(director);
    BindStage(*director);
    director->Play();
}

void DirectorManager::StopTimeLine() {
    if (auto* director = playableDirector.Get()) director->Stop();
}

// Needs playableDirector to be set, which PlayTimeLine does before it starts the scene. Root speed
// 0 holds the scene where it is instead of ending it, so the photo in StopVfx still finds the
// pose.
void DirectorManager::PauseTimeline() {
    playableDirector->SetRootSpeed(0.0f);
    auto* res = ResManager::Instance();
    res->poseSparkleVFX->Play();
    res->PlayLightSparkle();
    res->PrepareCapture();
    AudioManager::Instance()->PlayEffect("capture");
    AudioManager::Instance()->PlayCheers();
    Invoke("StopVfx", kPhotoSeconds, [this] { StopVfx(); });
}

void DirectorManager::StopVfx() {
    auto level = [] { return std::to_string(GameData::Level()); };
    // Reported for levels below 5 and for multiples of 5: levels 3, 5 and 10 are, level 7 is not.
    if (GameData::Level() < 5 || GameData::Level() % 5 == 0) TrackingProxy::Track("Level_Achieved_" + level(), "");
    auto* res = ResManager::Instance();
    res->poseSparkleVFX->Stop();
    res->StopLightSparkle();
    TrackingProxy::Track("boy_show_ig_" + level(), "level:" + level());
    // The photo is taken after both sparkles were told to stop and before a popup or an ad opens.
    StageScreens::Bound().KeepPhoto(res->Capture());
    using Monetize::AdManager;
    if (!AdManager::IsInterstitialReady()) {
        UiLayerCalls::ShowPopup("SkipPopup");
        return;
    }
    engine::Time::timeScale = 0.0f;
    TrackingProxy::Track("Show Ad Int", TrackingProxy::LevelValue(GameData::Level()));
    // The scale was set to 0 above and this callback sets it back to 1, so it has to run however
    // the ad ends. Time is restored even if this manager is gone by then; the handle guards just
    // the popup.
    AdManager::ShowInterstitial([self = engine::Handle<DirectorManager>(this)] {
        engine::Time::timeScale = 1.0f;
        if (self) UiLayerCalls::ShowPopup("SkipPopup");
    });
}

} // namespace Manager
