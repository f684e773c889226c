/*
 * Sends named events to engine::Analytics and builds the value text for level events.
 */
#include "game/monetization/TrackingProxy.h"

#include "engine/platform/Analytics.h"

namespace Tracking {

void TrackingProxy::Track(const std::string& eventName, const std::string& value) {
    engine::Analytics::SendEvent(eventName, {{eventName, value}});
}

// Level 7 with ",a:1" gives "level:7,count:7,a:1"; extra brings its own comma.
std::string TrackingProxy::LevelValue(int currentLevel, const std::string& extra) {
    const std::string level = std::to_string(currentLevel);
    return "level:" + level + ",count:" + level + extra;
}

} // namespace Tracking
