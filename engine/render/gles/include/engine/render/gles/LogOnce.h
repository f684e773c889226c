#pragma once
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine::gles {

// Problems met every frame (a missing picture, an unknown mesh) are worth one line, not sixty a
// second.
class LogOnce {
public:
    void Warning(const std::string& key, const std::string& message) {
        if (seen_.insert(key).second) Log::Warning(message);
    }
    void Error(const std::string& key, const std::string& message) {
        if (seen_.insert(key).second) Log::Error(message);
    }

private:
    std::set<std::string> seen_;
};

} // namespace engine::gles
