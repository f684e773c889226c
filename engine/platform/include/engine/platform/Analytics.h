#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// The analytics SDK: events with a string-to-string dictionary, sent to the log and, when a file
// is set, one JSON line per event. Listeners (headless scripts, tests) see every event too.
class Analytics {
public:
    using Params = std::map<std::string, std::string>;
    using Listener = std::function<void(const std::string& name, const Params& params)>;

    static void SendEvent(const std::string& name, const Params& params);
    // Returns false when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace engine
