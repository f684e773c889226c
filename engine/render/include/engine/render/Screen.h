#pragma once

namespace engine {

// The size of the screen in pixels; the platform layer writes it when the window is made or
// resized. Headless runs keep the portrait phone default.
struct Screen {
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static int width;
    static int height;

    static float Aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

} // namespace engine
