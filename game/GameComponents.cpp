/*
 * Registers component types with the engine's ComponentRegistry so that scene files can name them,
 * and binds the match flow to its stage and screens. The engine's UI and render types and the
 * stage rig go in through functions of their own; the other types are listed one by one, first the
 * engine's animation and physics ones, then the game's. A component class that should appear in a
 * scene file needs a Register line here or a place in one of those group functions. It has to run
 * before a scene file that uses these types is loaded.
 */
#include "game/GameComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/FaceExpressions.h"
#include "engine/anim/FollowBone.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/ProceduralRig.h"
#include "engine/anim/SpringBones.h"
#include "engine/anim/StateFlash.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/MatchBindings.h"
#include "game/flow/CameraFollow.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ScoreManager.h"
#include "game/foundation/ScreenFit.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/AdmobAppOpenAd.h"
#include "game/monetization/MaxAd.h"
#include "game/stage/AudioManager.h"
#include "game/stage/DirectorManager.h"
#include "game/stage/Npc.h"
#include "game/stage/NpcMan.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/stage/rig/StageRig.h"
#include "game/ui/FittingRoomView.h"
#include "game/ui/GamingView.h"
#include "game/ui/ItemUI.h"
#include "game/ui/LoadingView.h"
#include "game/ui/MainView.h"
#include "game/ui/PunishmentSelectView.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/BulletChatBox.h"
#include "game/ui/popups/DefeatPopup.h"
#include "game/ui/popups/NewUnlockPopup.h"
#include "game/ui/popups/ScoreCardPopup.h"
#include "game/ui/popups/SkipPopup.h"
#include "game/ui/popups/SocialSharePopup.h"
#include "game/ui/popups/VictoryPopup.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // Puts the MatchStage and StageScreens implementations in place with the same start-up call.
    // No scene or manager is needed yet: the bound objects look up the manager instances inside
    // their methods, when a match calls them.
    BindMatchLayers();
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    ComponentRegistry::Register<engine::Animator>();
    ComponentRegistry::Register<engine::ParticleEffect>();
    ComponentRegistry::Register<engine::ProceduralRig>();
    RegisterStageRig();
    ComponentRegistry::Register<engine::FollowBone>();
    ComponentRegistry::Register<engine::SpringBones>();
    ComponentRegistry::Register<engine::FaceExpressions>();
    ComponentRegistry::Register<engine::StateFlash>();
    ComponentRegistry::Register<engine::TimelineDirector>();
    ComponentRegistry::Register<engine::PhysicsBody>();
    ComponentRegistry::Register<engine::Collider>();
    ComponentRegistry::Register<engine::TriggerVolume>();

    // From here on come the game's own classes. A line passes the type alone, with no object or
    // name, and the qualifiers are spelled out because the classes are spread over several
    // namespaces.
    ComponentRegistry::Register<Manager::GameManager>();
    ComponentRegistry::Register<Manager::LevelManager>();
    ComponentRegistry::Register<Manager::CameraManager>();
    ComponentRegistry::Register<Manager::ScoreManager>();
    ComponentRegistry::Register<Manager::ResManager>();
    ComponentRegistry::Register<Manager::DirectorManager>();
    ComponentRegistry::Register<Manager::AudioManager>();
    ComponentRegistry::Register<Manager::UIManager>();
    ComponentRegistry::Register<Monetize::AdManager>();
    ComponentRegistry::Register<Monetize::MaxAd>();
    ComponentRegistry::Register<Monetize::AdmobAppOpenAd>();
    ComponentRegistry::Register<CameraFollow>();
    ComponentRegistry::Register<Misc::FixCameraWidth>();
    ComponentRegistry::Register<Misc::NotchFit>();
    // Player and Npc are both handled as BaseCharacter by the stage reset, but the base has no
    // line of its own: the concrete classes are what gets registered.
    ComponentRegistry::Register<Player>();
    ComponentRegistry::Register<Npc>();
    ComponentRegistry::Register<DefaultNamespace::NpcMan>();
    ComponentRegistry::Register<MainView>();
    ComponentRegistry::Register<LoadingView>();
    ComponentRegistry::Register<GamingView>();
    ComponentRegistry::Register<FittingRoomView>();
    ComponentRegistry::Register<ItemUI>();
    ComponentRegistry::Register<View::PunishmentSelectView>();
    ComponentRegistry::Register<Popup::ScoreCardPopup>();
    ComponentRegistry::Register<Popup::DefeatPopup>();
    ComponentRegistry::Register<Popup::SkipPopup>();
    // This class and BulletChatBox are named without Popup::, unlike the popups around them,
    // because they are declared outside that namespace.
    ComponentRegistry::Register<SocialSharePopup>();
    ComponentRegistry::Register<BulletChatBox>();
    ComponentRegistry::Register<Popup::VictoryPopup>();
    ComponentRegistry::Register<Popup::NewUnlockPopup>();
}
