#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };

// Maps linear progress t in [0, 1] to eased progress; 0 -> 0 and 1 -> 1 for every curve.
float Evaluate(Ease ease, float t);

} // namespace engine
