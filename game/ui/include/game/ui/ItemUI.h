#pragma once
#include <memory>

#include "engine/assets/Sprite.h"
#include "game/foundation/ManClothToSaveLocal.h"
#include "game/ui/BaseUIView.h"

// One outfit cell of the fitting room: the outfit's picture with its "Select" and "New" marks. A
// tap puts the outfit on the boyfriend or takes it off again, and saves the whole outfit list.
class ItemUI : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(ItemUI)

    // The entry shown: the very record in the stage manager's list, so the cell changes that list.
    ManClothToSaveLocal* clothItem = nullptr;

    void Start() override;

    void SetClothItem(ManClothToSaveLocal& item);
    void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);
    void SetCurrentSelect(int isCurrentSelect);
    void SetNew(int isNew);

private:
    void OnTap();
    void TakeOff();
    void PutOn();
};
