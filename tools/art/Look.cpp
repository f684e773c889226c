/*
 * Turns a catalogue look into paintable fabric and tests its underscore-separated name for a whole
 * word.
 */
#include "tools/art/Look.h"

#include <algorithm>

#include "tools/art/Random.h"

namespace art {

Fabric FabricOf(const Look& look) {
    Fabric f;
    f.color = look.color;
    f.accent = look.accent;
    f.pattern = look.pattern;
    f.seed = Random::Hash(look.name);
    return f;
}

bool Look::Named(std::string_view word) const {
    std::string_view rest = name;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('_'), rest.size());
        if (rest.substr(0, end) == word) return true;
        // The clamp keeps the last word, with no underscore after it, from skipping past the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

} // namespace art
