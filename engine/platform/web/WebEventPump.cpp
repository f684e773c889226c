#include "engine/platform/web/WebEventPump.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/ScreenSync.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/ui/UILayer.h"

namespace engine {
namespace {

double Seconds() { return emscripten_get_now() / 1000.0; }

} // namespace

WebEventPump::WebEventPump(WebCanvas& canvas) : canvas_(canvas) {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_mousedown_callback(target, this, true, OnMouse);
    emscripten_set_mousemove_callback(target, this, true, OnMouse);
    emscripten_set_mouseup_callback(target, this, true, OnMouse);
    emscripten_set_touchstart_callback(target, this, true, OnTouch);
    emscripten_set_touchmove_callback(target, this, true, OnTouch);
    emscripten_set_touchend_callback(target, this, true, OnTouch);
    emscripten_set_touchcancel_callback(target, this, true, OnTouch);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
}

WebEventPump::~WebEventPump() {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

void WebEventPump::Poll() {
    if (canvas_.FitToLayout()) SyncScreenSize();
}

void WebEventPump::SyncScreenSize() {
    screenSize_ = canvas_.DrawableSize();
    ApplyScreenSize(screenSize_);
}

void WebEventPump::DispatchTaps() {
    auto taps = std::move(taps_);
    taps_.clear();
    UILayer* ui = UILayer::Current();
    if (!ui) return;
    for (glm::vec2 pixel : taps) ui->TapScreen(pixel, screenSize_);
}

glm::vec2 WebEventPump::Pixel(long x, long y) const {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * canvas_.PixelsPerUnit();
}

EM_BOOL WebEventPump::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& pump = *static_cast<WebEventPump*>(self);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    const glm::vec2 pixel = pump.Pixel(event->targetX, event->targetY);
    const glm::vec2 screen = pump.screenSize_;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: pump.recognizer_.Press(TapRecognizer::kMouse, pixel, Seconds()); break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (event->buttons & 1) pump.recognizer_.Move(TapRecognizer::kMouse, pixel, screen);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (auto tap = pump.recognizer_.Release(TapRecognizer::kMouse, pixel, Seconds(), screen))
            pump.taps_.push_back(*tap);
        break;
    default: return false;
    }
    return true;
}

EM_BOOL WebEventPump::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& pump = *static_cast<WebEventPump*>(self);
    const glm::vec2 screen = pump.screenSize_;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const glm::vec2 pixel = pump.Pixel(touch.targetX, touch.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: pump.recognizer_.Press(touch.identifier, pixel, Seconds()); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: pump.recognizer_.Move(touch.identifier, pixel, screen); break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            if (auto tap = pump.recognizer_.Release(touch.identifier, pixel, Seconds(), screen))
                pump.taps_.push_back(*tap);
            break;
        default: pump.recognizer_.CancelAll(); break; // the browser took the touch over: no tap
        }
    }
    // Taken here, the browser makes no mouse events from the touch: one touch is one tap.
    return true;
}

EM_BOOL WebEventPump::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& pump = *static_cast<WebEventPump*>(self);
    if (event->hidden) {
        pump.recognizer_.CancelAll(); // a touch the page lost is no tap
        AppLifecycle::EnterBackground();
    } else {
        AppLifecycle::EnterForeground();
    }
    return false;
}

} // namespace engine
