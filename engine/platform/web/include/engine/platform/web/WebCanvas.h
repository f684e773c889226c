#pragma once
#include <string>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

namespace engine {

// The page's canvas with a current WebGL2 context, which the GL ES 3 renderer draws into as it
// would into a window. The canvas keeps as many pixels as its laid-out size times the device's
// pixel ratio, so the picture is sharp on a phone.
class WebCanvas {
public:
    // Throws std::runtime_error when the browser gives no WebGL2 context.
    explicit WebCanvas(std::string selector = "#canvas");
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // In pixels: what the renderer draws and what taps are measured in.
    glm::ivec2 DrawableSize() const;
    // Canvas pixels per CSS pixel, which pointer events are measured in.
    glm::vec2 PixelsPerUnit() const;
    // Gives the canvas the pixels its laid-out size asks for; true when its size changed.
    bool FitToLayout();
    const std::string& Selector() const { return selector_; }

private:
    glm::vec2 CssSize() const;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

} // namespace engine
