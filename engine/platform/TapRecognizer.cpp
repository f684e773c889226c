/*
 * Tells taps from drags and long presses, keeping one record per pointer from Press to Release;
 * Move can only spoil a record.
 */
#include "engine/platform/TapRecognizer.h"

#include <algorithm>

namespace engine {

float TapRecognizer::Slop(glm::vec2 screenSize) {
    // The shorter side counts, so turning the screen leaves the slop unchanged.
    return std::max(kMinSlopPixels, kSlopFraction * std::min(screenSize.x, screenSize.y));
}

void TapRecognizer::Press(std::int64_t pointer, glm::vec2 pixel, double seconds) { presses_[pointer] = PressState{pixel, seconds}; }

void TapRecognizer::Move(std::int64_t pointer, glm::vec2 pixel, glm::vec2 screenSize) {
    auto it = presses_.find(pointer);
    // Once strayed, coming back to the start does not make a drag a tap.
    if (it != presses_.end() && glm::distance(pixel, it->second.start) > Slop(screenSize)) it->second.strayed = true;
}

std::optional<glm::vec2> TapRecognizer::Release(std::int64_t pointer, glm::vec2 pixel, double seconds, glm::vec2 screenSize) {
    auto it = presses_.find(pointer);
    if (it == presses_.end()) return std::nullopt;
    // Copied because the erase ends the record, whatever the verdict below.
    const PressState press = it->second;
    presses_.erase(it);
    if (press.strayed || glm::distance(pixel, press.start) > Slop(screenSize)) return std::nullopt;
    if (seconds - press.seconds > kMaxSeconds) return std::nullopt;
    // A tap lands where the finger went down, not where it slid to within the slop.
    return press.start;
}

} // namespace engine
