#include "engine/platform/web/WebCanvas.h"

#include <cmath>
#include <stdexcept>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

namespace engine {

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {
    FitToLayout();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true; // the renderer draws the 3D scene straight into the canvas
    attributes.antialias = true;
    // The page reads the drawn picture back (tests, a share image) after the frame is shown.
    attributes.preserveDrawingBuffer = true;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser gives no WebGL2 context for " + selector_);
    emscripten_webgl_make_context_current(context_);
    const glm::ivec2 pixels = DrawableSize();
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    Log::Info("canvas " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " pixels, " + text(GL_VERSION) +
              ", " + text(GL_RENDERER));
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

glm::vec2 WebCanvas::CssSize() const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

glm::ivec2 WebCanvas::DrawableSize() const {
    glm::ivec2 size{0};
    emscripten_get_canvas_element_size(selector_.c_str(), &size.x, &size.y);
    return size;
}

glm::vec2 WebCanvas::PixelsPerUnit() const {
    const glm::vec2 css = CssSize();
    const glm::vec2 pixels = DrawableSize();
    return {css.x > 0 ? pixels.x / css.x : 1.0f, css.y > 0 ? pixels.y / css.y : 1.0f};
}

bool WebCanvas::FitToLayout() {
    const glm::vec2 css = CssSize();
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 wanted{static_cast<int>(std::lround(css.x * ratio)), static_cast<int>(std::lround(css.y * ratio))};
    if (wanted.x <= 0 || wanted.y <= 0 || wanted == DrawableSize()) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), wanted.x, wanted.y);
    return true;
}

} // namespace engine
