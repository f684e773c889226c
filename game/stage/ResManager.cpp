/*
 * Holds the objects of the stage and operates them for the other stage classes: boards, the
 * boyfriend's outfit, the rival's floor, the effects and the photo camera. The outfit list is
 * loaded in AwakeHook and read in Start to dress him, so that order matters. The photo takes two
 * steps, PrepareCapture ahead of time and Capture when the picture is wanted.
 */
#include "game/stage/ResManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MatchRules.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/wardrobe/ClothType.h"
#include "game/wardrobe/ResLib.h"

namespace Manager {

// manClothList and currentClothArray are not visited here; they are filled at run time.
void ResManager::Reflect(engine::FieldVisitor& v) {
    v.Field("player", player);
    v.Field("npc", npc);
    v.Field("npcMan", npcMan);
    v.Field("boardParent", boardParent);
    v.Field("endTrigger", endTrigger);
    v.Field("npcFloor", npcFloor);
    v.Field("manClothItem", manClothItem);
    v.Field("rose", rose);
    v.Field("poseSparkleVFX", poseSparkleVFX);
    v.Field("dropWaterVFX", dropWaterVFX);
    v.Field("lightAnimator", lightAnimator);
    v.Field("captureCamera", captureCamera);
}

void ResManager::AwakeHook() { manClothList = GameData::ManClothList(); }

void ResManager::Start() {
    std::string chosen = Common::ResLib::kDefaultManCloth;
    // The default stands when no outfit is marked as selected; if several are, the last one in the
    // list wins.
    for (const auto& cloth : manClothList)
        if (cloth.isCurrentSelect == 1) chosen = cloth.name;
    SwapNpcManCloth(ManClothPieceToken(chosen));
}

// Entry i goes into child slot i, so three entries fill slots 0 to 2 and further slots stay as
// they are. Old boards are not removed here: without ResetBoard first, a slot would hold two.
void ResManager::CreateBoard() {
    const auto& entries = LevelManager::Instance()->currentLevel->dressUpArray;
    const auto& boards = Common::ResLib::Instance().boardDic;
    engine::GameObject* slots = boardParent.Get();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Content is checked at start, so kind, template and slot exist for every entry.
        const ClothType kind = ClothTypeOf(entries[i]).value();
        engine::GameObject* slot = slots->Child(static_cast<int>(i));
        if (!slot) throw std::runtime_error("ResManager: no board slot " + std::to_string(i));
        engine::GameObject* board = engine::Instantiate(boards.at(kind).Get(), slot);
        // Zero offset and the identity rotation (glm takes w first) put the board exactly where
        // its slot is.
        board->transform.localPosition = glm::vec3(0.0f);
        board->transform.localRotation = glm::quat(1, 0, 0, 0);
    }
}

// Destroys the boards but keeps the slots, which CreateBoard finds by index.
void ResManager::ResetBoard() {
    for (auto& slot : boardParent->Children())
        for (auto& board : slot->Children()) world().Destroy(board);
}

// Hides just the pieces recorded by the last call, then shows and records each piece whose first
// name part equals clothName, so one outfit may consist of several pieces. An empty name undresses
// him and records nothing.
void ResManager::SwapNpcManCloth(const std::string& clothName) {
    for (auto& piece : currentClothArray)
        if (piece) piece->SetActive(false);
    currentClothArray.clear();
    if (clothName.empty()) return;
    // The outfit pieces hang under the first child of npcMan.
    engine::GameObject* outfits = npcMan->Child(0);
    if (!outfits) return;
    for (auto& piece : outfits->Children()) {
        if (SplitName(piece->name).front() != clothName) continue;
        piece->SetActive(true);
        currentClothArray.emplace_back(piece);
    }
}

ManClothToSaveLocal ResManager::RandomManCloth() const { return MatchRules::DrawLocked(manClothList); }

bool ResManager::GetManClothIsAllUnlock() const { return MatchRules::AllOwned(manClothList); }

void ResManager::ShowNpcMan() { npcMan->SetActive(true); }

void ResManager::HideNpcMan() { npcMan->SetActive(false); }

void ResManager::ResetNpcManPos() {
    npcMan->transform.SetPosition(Utils::DeZarPosUtils::ManNpcOriginalPos);
    npcMan->transform.SetEulerAngles(Utils::DeZarPosUtils::ManNpcOriginalRot);
}

void ResManager::NpcFloorDrop() {
    // A reference, so the assignment moves the floor itself; x and y are kept, and ResetNpcFloor
    // puts z back.
    glm::vec3& p = npcFloor->transform.localPosition;
    p = {p.x, p.y, kNpcFloorDroppedZ};
}

void ResManager::ResetNpcFloor() {
    glm::vec3& p = npcFloor->transform.localPosition;
    p = {p.x, p.y, kNpcFloorRestZ};
}

// Shown by switching its object on, so it stays active until ResetDropWater.
void ResManager::PlayDropWaterVFX() { dropWaterVFX->gameObject()->SetActive(true); }

void ResManager::ResetDropWater() { dropWaterVFX->gameObject()->SetActive(false); }

void ResManager::ShowPoseSparkle() { poseSparkleVFX->Play(); }

void ResManager::StopPoseSparkle() { poseSparkleVFX->Stop(); }

void ResManager::PlayLightSparkle() { lightAnimator->SetBool(kLightFlashParam, true); }

void ResManager::StopLightSparkle() { lightAnimator->SetBool(kLightFlashParam, false); }

void ResManager::ActiveRose(bool active) { rose->SetActive(active); }

// Names the camera and size ahead of the photo; Capture uses the same constants, and the two must
// agree. Without a renderer or camera nothing happens.
void ResManager::PrepareCapture() {
    engine::Renderer* renderer = engine::CurrentRenderer();
    auto* camera = captureCamera ? captureCamera->GetComponent<engine::Camera>() : nullptr;
    if (renderer && camera) renderer->PrepareCapture(*camera, kPhotoWidth, kPhotoHeight);
}

engine::Picture ResManager::Capture() {
    engine::Renderer* renderer = engine::CurrentRenderer();
    auto* camera = captureCamera ? captureCamera->GetComponent<engine::Camera>() : nullptr;
    // Without a renderer or camera the caller still gets a picture of the full size.
    if (!renderer || !camera) {
        engine::Picture black{kPhotoWidth, kPhotoHeight, {}};
        // Four bytes per pixel. The cast comes first, so the whole product is computed in size_t
        // rather than int.
        black.rgba.resize(static_cast<size_t>(kPhotoWidth) * kPhotoHeight * 4);
        // One opaque black pixel, then copies of what is done in ever larger blocks: a byte at a
        // time this was the dearest thing a headless won match did.
        std::uint8_t* const out = black.rgba.data();
        out[0] = out[1] = out[2] = 0;
        out[3] = 255;
        // Each pass copies the finished front part right behind itself and doubles it; min cuts
        // the last block to what is left. For 24 bytes the copies are 4, 8 and 8. Source and
        // target never overlap, as memcpy requires.
        for (size_t done = 4; done < black.rgba.size(); done *= 2)
            std::memcpy(out + done, out, std::min(done, black.rgba.size() - done));
        return black;
    }
    return renderer->RenderCamera(world(), *camera, kPhotoWidth, kPhotoHeight);
}

} // namespace Manager
