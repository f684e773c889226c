#include "game/monetization/TrackingProxy.h"

#include "engine/platform/Analytics.h"
#include "game/flow/GameData.h"

namespace Tracking {

void TrackingProxy::Track(const std::string& eventName, const std::string& value) {
    engine::Analytics::SendEvent(eventName, {{eventName, value}});
}

std::string TrackingProxy::LevelValue(const std::string& extra) {
    const std::string level = std::to_string(GameData::Level());
    return "level:" + level + ",count:" + level + extra;
}

} // namespace Tracking
