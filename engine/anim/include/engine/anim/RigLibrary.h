#pragma once
#include <string>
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

// A holding pose changes only the arms of a finished pose, so that a hand grips an item.
using Hold = void (*)(PoseBuilder&, float seconds);

// The clips and holding poses rigs play, by name; the game adds its own before any scene loads.
// Adding a name again replaces it. Finding a name nobody added gives null.
void AddClip(std::string name, Clip clip);
void AddHold(std::string name, Hold hold);
Clip FindClip(std::string_view name);
Hold FindHold(std::string_view name);

} // namespace engine
