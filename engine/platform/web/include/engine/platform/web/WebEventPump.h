#pragma once
#include <vector>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

#include "engine/platform/TapRecognizer.h"

namespace engine {

class WebCanvas;

// Turns the page's events into what the game understands, as the SDL pump does on a desktop:
// mouse and touch on the canvas become taps for the UI's hit test, the page being hidden or
// shown again becomes the app going to the background and back, and the canvas's laid-out size
// becomes the screen's.
class WebEventPump {
public:
    explicit WebEventPump(WebCanvas& canvas);
    ~WebEventPump();
    WebEventPump(const WebEventPump&) = delete;
    WebEventPump& operator=(const WebEventPump&) = delete;

    // Follows the canvas's layout (a resized page, a turned phone); call once a turn.
    void Poll();
    // Taps since the last call go to engine::UILayer::Current()'s TapScreen, oldest first. The
    // frame calls this from its input step, so taps land where the frame order puts them.
    void DispatchTaps();
    // Makes the canvas's current size the screen's.
    void SyncScreenSize();
    // What an ad container says of whether the page can be seen; out of sight is the background,
    // as a hidden page is.
    void SetViewable(bool viewable);

private:
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    void FollowPresence();
    WebCanvas& canvas_;
    // Gestures are followed in CSS pixels, which stay put while the render scale changes the
    // canvas's pixels under a finger; a tap becomes pixels when it is dispatched.
    TapRecognizer recognizer_;
    std::vector<glm::vec2> taps_;
    glm::ivec2 screenSize_{0};
    bool hidden_ = false;
    bool viewable_ = true;
};

} // namespace engine
