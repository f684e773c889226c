#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

// Tells taps from drags and holds. Each pointer (the mouse, or one finger) is followed from press
// to release; it is a tap when it never strayed more than the slop from where it went down and was
// released soon enough. Positions are drawable pixels; a tap lands where the pointer went down.
class TapRecognizer {
public:
    static constexpr std::int64_t kMouse = -1;
    static constexpr double kMaxSeconds = 1.0;
    // The larger of a few pixels and a fraction of the screen's shorter side.
    static constexpr float kMinSlopPixels = 8.0f;
    static constexpr float kSlopFraction = 0.025f;

    void Press(std::int64_t pointer, glm::vec2 pixel, double seconds);
    void Move(std::int64_t pointer, glm::vec2 pixel, glm::vec2 screenSize);
    // The tap's pixel when the press and this release make one, else nullopt.
    std::optional<glm::vec2> Release(std::int64_t pointer, glm::vec2 pixel, double seconds, glm::vec2 screenSize);
    // Forgets every press, e.g. when the app goes to the background mid-touch.
    void CancelAll() { presses_.clear(); }

    static float Slop(glm::vec2 screenSize);

private:
    struct PressState {
        glm::vec2 start;
        double seconds;
        bool strayed = false;
    };
    std::map<std::int64_t, PressState> presses_;
};

} // namespace engine
