#pragma once
#include <string>

namespace Tracking {

// The one door to analytics: an event whose dictionary holds one entry, the event's own name
// mapped to the value.
struct TrackingProxy {
    static void Track(const std::string& eventName, const std::string& value);
    // "level:{0},count:{1}" with the current level for both, plus any extra pairs (",type:BOOST").
    static std::string LevelValue(int currentLevel, const std::string& extra = "");
};

} // namespace Tracking
