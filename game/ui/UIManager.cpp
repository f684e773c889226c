/*
 * Registers the two view handles as named fields; ItemUI reaches the fitting room through this
 * manager.
 */
#include "game/ui/UIManager.h"

#include "game/ui/FittingRoomView.h"
#include "game/ui/GamingView.h"

namespace Manager {

void UIManager::Reflect(engine::FieldVisitor& v) {
    v.Field("gamingView", gamingView);
    v.Field("fittingRoomView", fittingRoomView);
}

} // namespace Manager
