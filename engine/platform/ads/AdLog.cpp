/*
 * Writes one line of JSON per ad event, with game time and UTC time, flushed at once.
 */
#include "engine/platform/ads/AdLog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/UtcClock.h"

namespace engine::ads {

bool AdLog::Open(const std::string& path) {
    // No path means no log is wanted: that counts as success, and Write then does nothing.
    if (path.empty()) return true;
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void AdLog::Write(const std::string& format, const char* what) {
    if (!file_.is_open()) return;
    nlohmann::ordered_json line;
    line["time"] = Time::time;
    line["utc"] = UtcClock::Iso(UtcClock::Now());
    line["format"] = format;
    line["what"] = what;
    file_ << line.dump() << '\n';
    file_.flush();
}

} // namespace engine::ads
