#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/TapRecognizer.h"

union SDL_Event;

namespace engine {

class SdlWindow;

// Turns the window's SDL events into what the game understands: taps for the UI's hit test (the
// mouse and fingers alike), the drawable's size for the screen and canvases, the app going to the
// background and back (on a phone from the OS, on a desktop by minimising), and a quit request.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window);

    // Handles every waiting event; with waitMs > 0 it first sleeps until one comes or that long.
    void Poll(int waitMs = 0);
    bool QuitRequested() const { return quit_; }
    // Taps since the last call go to engine::UILayer::Current()'s TapScreen, oldest first. The
    // frame calls this from its input step, so taps land where the frame order puts them.
    void DispatchTaps();
    // Makes the drawable's current size the screen's (also done on every resize).
    void SyncScreenSize();

private:
    void Handle(const SDL_Event& event);
    void GoToBackground();
    glm::vec2 MousePixel(int x, int y) const;

    SdlWindow& window_;
    TapRecognizer recognizer_;
    std::vector<glm::vec2> taps_;
    glm::ivec2 screenSize_{0};
    bool quit_ = false;
};

} // namespace engine
