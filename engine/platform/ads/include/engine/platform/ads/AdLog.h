#pragma once
#include <fstream>
#include <string>

namespace engine::ads {

// --ads-log: one JSON line per SDK call and SDK event,
// {"time": <game seconds>, "utc": "<ISO 8601>", "format": "interstitial", "what": "load"}.
class AdLog {
public:
    // An empty path writes nothing. False when the file cannot be opened.
    bool Open(const std::string& path);
    // format: a profile key, or "init" for the SDK's start.
    void Write(const std::string& format, const char* what);

private:
    std::ofstream file_;
};

} // namespace engine::ads
