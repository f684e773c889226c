#pragma once
#include <string>

#include <emscripten/html5.h>
#include <glm/glm.hpp>

#include "engine/render/RenderScale.h"

namespace engine {

// The page's canvas with a current WebGL2 context, which the GL ES 3 renderer draws into as it
// would into a window. The canvas keeps as many pixels as its laid-out size times the render
// scale, which follows the device's pixel ratio and the frame times (RenderScale).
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
    // The bands the device covers at the canvas's bottom and top (the page's safe-area insets),
    // in canvas pixels.
    glm::vec2 SafeInsets() const;
    // Gives the canvas the pixels its laid-out size asks for; true when its size changed.
    bool FitToLayout();
    // Counts a shown frame of that length; true when the render scale and so the canvas changed,
    // or the quality tier did.
    bool OnFrameShown(double frameMs);
    float RenderScaleNow() const { return scale_.Scale(); }
    QualityTier Tier() const { return scale_.Tier(); }
    const std::string& Selector() const { return selector_; }
    // In CSS pixels: the canvas as laid out on the page.
    glm::vec2 CssSize() const;

private:
    std::string selector_;
    RenderScale scale_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

} // namespace engine
