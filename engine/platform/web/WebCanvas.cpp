#include "engine/platform/web/WebCanvas.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Past this many pixels per CSS pixel a jagged edge is too fine to see, and multisampling a
// phone's screen costs more fill than anything else in the frame.
constexpr double kAntialiasBelowRatio = 2.0;

// The JavaScript inside EM_JS is not C++: reflowing it breaks the page.
// clang-format off
// The page's #safe-area element is padded by the browser's safe-area insets; its padding is
// what the device covers, in CSS pixels. The parts of the canvas outside the viewport count too.
EM_JS(void, web_safe_insets, (const char* selector, double* bottom, double* top), {
    var probe = document.getElementById("safe-area");
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!probe || !canvas) { setValue(bottom, 0, "double"); setValue(top, 0, "double"); return; }
    var style = getComputedStyle(probe);
    var box = canvas.getBoundingClientRect();
    var viewHeight = window.innerHeight;
    var above = Math.max(0, parseFloat(style.paddingTop) || 0) - Math.max(0, box.top);
    var below = Math.max(0, parseFloat(style.paddingBottom) || 0) - Math.max(0, viewHeight - box.bottom);
    setValue(top, Math.max(0, above), "double");
    setValue(bottom, Math.max(0, below), "double");
});

// WebGL names its renderer only through the debug extension; without it, the masked name.
EM_JS(char*, web_gl_renderer, (), {
    var gl = GL.currentContext ? GL.currentContext.GLctx : null;
    if (!gl) return stringToNewUTF8("");
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    return stringToNewUTF8(String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || ""));
});
// clang-format on

std::string GlRendererName() {
    char* name = web_gl_renderer();
    std::string text(name ? name : "");
    std::free(name);
    return text;
}

} // namespace

WebCanvas::WebCanvas(std::string selector)
    : selector_(std::move(selector)), scale_(static_cast<float>(emscripten_get_device_pixel_ratio())) {
    FitToLayout();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true; // the renderer draws the 3D scene straight into the canvas
    attributes.antialias = emscripten_get_device_pixel_ratio() < kAntialiasBelowRatio;
    // No kept drawing buffer: keeping it costs a copy each frame; a read-back reads the frame it draws.
    attributes.preserveDrawingBuffer = false;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser gives no WebGL2 context for " + selector_);
    emscripten_webgl_make_context_current(context_);
    const std::string renderer = GlRendererName();
    scale_ = RenderScale(static_cast<float>(emscripten_get_device_pixel_ratio()), StartTier(IsSoftwareRenderer(renderer)));
    FitToLayout();
    const glm::ivec2 pixels = DrawableSize();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("canvas " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " pixels (render scale " +
              std::to_string(scale_.Scale()).substr(0, 4) + (attributes.antialias ? ", antialiased), " : "), ") +
              (version ? version : "?") + ", " + renderer + ", " + TierName(scale_.Tier()) + " quality");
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

glm::vec2 WebCanvas::SafeInsets() const {
    double bottom = 0, top = 0;
    web_safe_insets(selector_.c_str(), &bottom, &top);
    return glm::vec2(static_cast<float>(bottom), static_cast<float>(top)) * PixelsPerUnit().y;
}

bool WebCanvas::FitToLayout() {
    const glm::vec2 css = CssSize();
    const double ratio = scale_.Scale();
    const glm::ivec2 wanted{static_cast<int>(std::lround(css.x * ratio)), static_cast<int>(std::lround(css.y * ratio))};
    if (wanted.x <= 0 || wanted.y <= 0 || wanted == DrawableSize()) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), wanted.x, wanted.y);
    return true;
}

bool WebCanvas::OnFrameShown(double frameMs) {
    const QualityTier tier = scale_.Tier();
    if (!scale_.OnFrame(frameMs)) return false;
    if (scale_.Tier() != tier) {
        Log::Info(std::string("quality now ") + TierName(scale_.Tier()));
        return true;
    }
    Log::Debug("render scale now " + std::to_string(scale_.Scale()).substr(0, 4) + " pixels per CSS pixel");
    return FitToLayout();
}

} // namespace engine
