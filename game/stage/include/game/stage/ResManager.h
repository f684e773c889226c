#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "game/foundation/ManClothToSaveLocal.h"
#include "game/foundation/Singleton.h"

class Player;
class Npc;

namespace Manager {

// The stage manager: holds the stage's elements and the live list of the boyfriend's outfit
// states; lays the boards out, dresses the boyfriend, drops the rival's floor, switches effects.
class ResManager : public Misc::Singleton<ResManager> {
public:
    ENGINE_COMPONENT(ResManager)

    engine::Handle<Player> player;
    engine::Handle<Npc> npc;
    engine::Handle<engine::GameObject> npcMan;
    engine::Handle<engine::GameObject> boardParent;
    engine::Handle<engine::GameObject> endTrigger;
    engine::Handle<engine::GameObject> npcFloor;
    engine::Handle<engine::GameObject> manClothItem;
    engine::Handle<engine::GameObject> rose;
    engine::Handle<engine::ParticleEffect> poseSparkleVFX;
    engine::Handle<engine::ParticleEffect> dropWaterVFX;
    engine::Handle<engine::Animator> lightAnimator;
    engine::Handle<engine::GameObject> captureCamera;
    std::vector<ManClothToSaveLocal> manClothList;
    std::vector<engine::Handle<engine::GameObject>> currentClothArray;

    void Reflect(engine::FieldVisitor& v) override;

    // The working copy of the outfit list, seeded from the catalogue on the first run.
    void AwakeHook() override;
    // He enters every scene in the outfit last chosen in the fitting room, even in a run that
    // never opens it.
    void Start() override;

    // One board per dress-up entry of the current level, on the board slots in order.
    void CreateBoard();
    // Every board on every slot goes at the end of the frame; the slots stay.
    void ResetBoard();
    void SwapNpcManCloth(const std::string& clothName);
    ManClothToSaveLocal RandomManCloth() const;
    // True when no outfit is locked (also for an empty list).
    bool GetManClothIsAllUnlock() const;
    void ShowNpcMan();
    void HideNpcMan();
    void ResetNpcManPos();
    void NpcFloorDrop();
    void ResetNpcFloor();
    void PlayDropWaterVFX();
    void ResetDropWater();
    void ShowPoseSparkle();
    void StopPoseSparkle();
    void PlayLightSparkle();
    void StopLightSparkle();
    void ActiveRose(bool active);
    // The photo for the share screen: what the capture camera sees, kPhotoWidth x kPhotoHeight.
    // Without a renderer (headless) it is a black picture of that size.
    engine::Picture Capture();
    // The photo comes in a moment: the renderer readies it over the frames until then.
    void PrepareCapture();

    static constexpr int kPhotoWidth = 882;
    static constexpr int kPhotoHeight = 496;
    // Where the rival's floor piece rests on the trap, and where it slides to when it drops.
    static constexpr float kNpcFloorRestZ = 0.00374f;
    static constexpr float kNpcFloorDroppedZ = -1.0f;
    // The stage lights' animator flashes while this is set.
    static constexpr const char* kLightFlashParam = "CaptureOn";
};

} // namespace Manager
