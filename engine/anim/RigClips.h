#pragma once
#include <string_view>

#include "engine/anim/PoseBuilder.h"

namespace engine {

struct ClipTime {
    float phase = 0.0f;   // where the clip stands, 0..1 (held at 1 once a one-shot has played)
    float seconds = 0.0f; // since the clip began
    float stride = 1.0f;  // ground covered per cycle by stepping clips
};

// A procedural clip writes a whole pose onto a builder that starts at rest.
using Clip = void (*)(PoseBuilder&, const ClipTime&);

// The clips by name: idle, walk, run, show, dance, defeat, proposal, kneel, falling, and the
// partners' hug, embrace, kiss and lean. Null when there is none of that name.
Clip FindClip(std::string_view name);

// A holding pose changes only the arms of a finished pose, so that a hand grips an item with
// the item's frame lined up with the chest: carry, hang, clutch, raise, twirl, shoulder, guitar.
using Hold = void (*)(PoseBuilder&, float seconds);
Hold FindHold(std::string_view name);

} // namespace engine
