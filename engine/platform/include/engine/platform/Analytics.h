#pragma once
#include <map>
#include <string>

#include "engine/core/Signal.h"

namespace engine {

// The analytics SDK: events with a string-to-string dictionary, sent to the log and, when a file
// is set, one JSON line per event. Listeners (headless scripts, tests) see every event too.
class Analytics {
public:
    using Params = std::map<std::string, std::string>;
    using Listeners = Signal<const std::string& /*name*/, const Params&>;

    static void SendEvent(const std::string& name, const Params& params);
    // Returns false when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Every event sent, after the log and the file.
    static Listeners& Sent();
};

} // namespace engine
