#include "game/stage/ResManager.h"

#include <algorithm>

#include "game/flow/GameData.h"

namespace Manager {

void ResManager::AwakeHook() { manClothList = GameData::ManClothList(); }

bool ResManager::GetManClothIsAllUnlock() const {
    return std::none_of(manClothList.begin(), manClothList.end(), [](auto& c) { return c.isUnlock == 0; });
}

} // namespace Manager
