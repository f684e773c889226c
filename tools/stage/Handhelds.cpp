// The holding pose each kind of hand-held item is carried in.
#include <map>

#include "engine/anim/RigLibrary.h"
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {

// Looks the layer up in a fixed table, so "mug" gives "carry"; a new hand-held layer needs an
// entry here or it throws.
std::string HoldFor(const std::string& layer) {
    static const std::map<std::string, std::string> holds = {{"mug", "carry"},     {"teacup", "carry"},    {"guitar", "guitar"},
                                                             {"clutch", "clutch"}, {"lasso", "twirl"},     {"discoball", "raise"},
                                                             {"scepter", "raise"}, {"racket", "shoulder"}, {"briefcase", "hang"}};
    const auto found = holds.find(layer);
    if (found == holds.end()) throw StageError("no holding pose for the hand-held layer " + layer);
    // The table holds plain names, so a pose the rig lacks stops here instead of being returned to
    // the caller.
    if (!engine::FindHold(found->second)) throw StageError("the rig has no holding pose " + found->second);
    return found->second;
}

} // namespace stagegen
