/*
 * Sends each event as one line of JSON to the debug log, to the file when one is open, and then to
 * the listeners, all within SendEvent. The file and the listeners live in one shared state.
 */
#include "engine/platform/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Session.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct AnalyticsState {
    std::ofstream file;
    Analytics::Listeners listeners;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// The listeners stay: each belongs to whoever added it.
const Session::Piece piece("analytics file", [] { State().file.close(); });

} // namespace

void Analytics::SendEvent(const std::string& name, const Params& params) {
    AnalyticsState& s = State();
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = params;
    line["time"] = Time::time;
    const std::string text = line.dump();
    Log::Debug("analytics " + text);
    if (s.file.is_open()) {
        s.file << text << '\n';
        // Flushed for each event, so the lines already sent survive if the program dies.
        s.file.flush();
    }
    s.listeners.Invoke(name, params);
}

bool Analytics::OpenFile(const std::string& path) {
    AnalyticsState& s = State();
    // An ofstream that is already open refuses another open, so the earlier file is closed first.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Analytics::CloseFile() { State().file.close(); }

Analytics::Listeners& Analytics::Sent() { return State().listeners; }

} // namespace engine
