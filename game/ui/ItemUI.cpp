/*
 * Shows one outfit record and switches it on or off by tap. SetClothItem ties the cell to a record
 * in ResManager's list; OnTap then changes that record, the marks and the boyfriend's clothes
 * together. The room's currentManClothItem is shared between cells and tells PutOn which other
 * cell to clear.
 */
#include "game/ui/ItemUI.h"

#include "engine/ui/Button.h"
#include "game/flow/GameData.h"
#include "game/monetization/TrackingProxy.h"
#include "game/stage/ResManager.h"
#include "game/ui/FittingRoomView.h"
#include "game/ui/NameUtils.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/ClothType.h"
#include "game/wardrobe/ResLib.h"

namespace {

FittingRoomView& Room() { return *Manager::UIManager::Instance()->fittingRoomView.Get(); }

} // namespace

void ItemUI::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) SetButtonListener(*button, [this] { OnTap(); });
}

void ItemUI::SetClothItem(ManClothToSaveLocal& item) {
    // Keeps the address, not a copy, so the list must not move its records while the cell is in
    // use.
    clothItem = &item;
    SetIcon(Common::ResLib::Instance().GetManClothSpriteByName(item.name));
    SetCurrentSelect(item.isCurrentSelect);
    SetNew(item.isNew);
}

void ItemUI::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) { SetSprite(NameUtils::Icon, sprite); }

void ItemUI::SetCurrentSelect(int isCurrentSelect) { SetObjActive("Select", isCurrentSelect == 1); }

void ItemUI::SetNew(int isNew) { SetObjActive("New", isNew == 1); }

void ItemUI::OnTap() {
    if (!clothItem) return;
    if (clothItem->isCurrentSelect != 0 || clothItem->isUnlock != 1) TakeOff();
    else PutOn();
    auto* res = Manager::ResManager::Instance();
    // Saved after either branch; the list already holds the change, since clothItem points into
    // it.
    GameData::SetManClothList(res->manClothList);
}

void ItemUI::TakeOff() {
    Room().currentManClothItem = nullptr;
    clothItem->isCurrentSelect = 0;
    SetCurrentSelect(0);
    Manager::ResManager::Instance()->SwapNpcManCloth(Common::ResLib::kDefaultManCloth);
}

void ItemUI::PutOn() {
    FittingRoomView& room = Room();
    // The cell of an earlier visit is gone: only a live one has a mark to clear.
    if (room.currentManClothItem.IsAlive() && room.currentManClothItem->clothItem) {
        // Record and mark are cleared together, which keeps one outfit selected. With A worn and B
        // tapped, A goes from 1 to 0 before B goes from 0 to 1.
        room.currentManClothItem->clothItem->isCurrentSelect = 0;
        room.currentManClothItem->SetCurrentSelect(0);
    }
    clothItem->isCurrentSelect = 1;
    clothItem->isNew = 0;
    SetCurrentSelect(1);
    room.currentManClothItem = this;
    room.PlayPutOn();
    Manager::ResManager::Instance()->SwapNpcManCloth(ManClothPieceToken(clothItem->name));
    const std::string level = std::to_string(GameData::Level());
    Tracking::TrackingProxy::Track("boy_usecloth_" + level, "level:" + level);
}
