/*
 * Builds the outfit cells from the list held by ResManager and stages the boyfriend while the room
 * is open. OnEnable shows him, moves the camera and rebuilds the cells on each show; Back undoes
 * the camera and visibility changes and returns to the main screen. Taps on the cells are handled
 * in ItemUI, which reports the worn outfit back through currentManClothItem.
 */
#include "game/ui/FittingRoomView.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "game/flow/CameraManager.h"
#include "game/foundation/UiLayerCalls.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"
#include "game/wardrobe/ClothType.h"
#include "game/wardrobe/ResLib.h"

using Manager::ResManager;

void FittingRoomView::Reflect(engine::FieldVisitor& v) {
    v.Field("content", content);
    v.Field("noCloth", noCloth);
    v.Field("cameraSpot", cameraSpot);
    v.Field("putOnVFX", putOnVFX);
}

void FittingRoomView::OnEnable() {
    ResManager* res = ResManager::Instance();
    // The boyfriend waits out of sight between romance scenes; the room shows him.
    boyfriendWasHidden_ = !res->npcMan->ActiveSelf();
    // Must come after the visibility is read above, or Back would never know to hide him again.
    res->ShowNpcMan();
    if (cameraSpot) Manager::CameraManager::Instance()->CutToSpot(*cameraSpot.Get());
    // The default goes on first, so he wears it when no entry is selected; CreateCloth replaces it
    // if one is.
    res->SwapNpcManCloth(Common::ResLib::kDefaultManCloth);
    CreateCloth();
}

void FittingRoomView::Start() {
    SetButtonListener(NameUtils::ButtonBack, [this] { Back(); });
}

void FittingRoomView::CreateCloth() {
    ResManager* res = ResManager::Instance();
    engine::GameObject* list = content->gameObject();
    for (const auto& cell : list->Children()) {
        // Gone at the end of the frame; out of the layout and the taps at once.
        cell->SetActive(false);
        world().Destroy(cell);
    }
    const bool noneUnlocked = std::none_of(res->manClothList.begin(), res->manClothList.end(),
                                           [](const auto& c) { return c.isUnlock == 1; });
    noCloth->gameObject()->SetActive(noneUnlocked);
    // The entry has to be a reference: the cell keeps its address and writes to it on a tap, so a
    // loop copy would leave a dangling pointer.
    for (ManClothToSaveLocal& entry : res->manClothList) {
        engine::GameObject* cell = engine::Instantiate(res->manClothItem.Get(), list);
        ItemUI* item = cell->GetComponent<ItemUI>();
        item->SetClothItem(entry);
        if (entry.isCurrentSelect == 1) {
            currentManClothItem = item;
            res->SwapNpcManCloth(ManClothPieceToken(entry.name));
        }
        cell->SetActive(entry.isUnlock != 0);
    }
    // Arranged last, once the old cells are inactive and the new ones have their final active
    // state.
    if (auto* grid = list->GetComponent<engine::GridLayout>()) grid->Arrange();
}

void FittingRoomView::PlayPutOn() {
    if (putOnVFX) putOnVFX->Play();
}

void FittingRoomView::Back() {
    Manager::CameraManager::Instance()->CutBack();
    if (boyfriendWasHidden_) ResManager::Instance()->HideNpcMan();
    UiLayerCalls::HideView(NameUtils::FittingRoomView);
    UiLayerCalls::ShowView(NameUtils::MainView);
}
