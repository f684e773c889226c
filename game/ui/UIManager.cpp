#include "game/ui/UIManager.h"

#include "game/ui/GamingView.h"

namespace Manager {

void UIManager::Reflect(engine::FieldVisitor& v) { v.Field("gamingView", gamingView); }

} // namespace Manager
