/*
 * Takes listeners out of a signal and logs what they throw.
 */
#include "engine/core/Signal.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void SignalState::Remove(int id) {
    std::erase_if(entries, [id](const auto& e) {
        if (e->id != id) return false;
        // Tells whoever still holds the entry that it is gone.
        e->removed = true;
        return true;
    });
}

void ReportListenerError(const char* what) {
    static bool reporting = false;
    // Logging invokes the log's own sinks; one that throws could otherwise report itself without
    // end.
    if (reporting) return;
    reporting = true;
    Log::Error(std::string("Exception in a signal listener") + (what ? std::string(": ") + what : std::string()));
    reporting = false;
}

} // namespace engine::detail
