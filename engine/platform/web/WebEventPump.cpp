/*
 * Turns the canvas's mouse and touch events into taps for the UI, and the page's visibility into
 * background and foreground changes. The browser callbacks feed one recognizer in CSS pixels and
 * queue the taps it reports. DispatchTaps later converts the queue to canvas pixels and hands it
 * to the current UI layer, with the screen size SyncScreenSize last stored. Poll refreshes that
 * size when the canvas was refitted to its layout.
 */
#include "engine/platform/web/WebEventPump.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/ScreenSync.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/ui/UILayer.h"

namespace engine {
namespace {

// When the browser took the event in, not when a long frame let the page see it: a quick tap
// split by a slow frame is still quick.
double Seconds(double eventTimestampMs) { return (eventTimestampMs > 0 ? eventTimestampMs : emscripten_get_now()) / 1000.0; }

} // namespace

// The browser keeps this pointer as the callbacks' user data, so the pump must stay at its address
// until the destructor has removed them.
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

// A null callback removes the handler. The selector is read from the canvas again, so the canvas
// must outlive the pump.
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
    ApplyScreenSize(screenSize_, canvas_.SafeInsets());
}

void WebEventPump::DispatchTaps() {
    // The queue is emptied before any tap is delivered, so a tap queued meanwhile waits for the
    // next call. With no UI layer the taps are dropped, not kept for a later one.
    auto taps = std::move(taps_);
    taps_.clear();
    UILayer* ui = UILayer::Current();
    if (!ui) return;
    // Converted at delivery, with the ratio the canvas has now: at 2 canvas pixels per CSS pixel,
    // a tap at (100, 50) becomes (200, 100).
    const glm::vec2 perCss = canvas_.PixelsPerUnit();
    for (glm::vec2 css : taps) ui->TapScreen(css * perCss, screenSize_);
}

EM_BOOL WebEventPump::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& pump = *static_cast<WebEventPump*>(self);
    // Only the primary button can tap. Moves pass here because their held buttons are told by the
    // buttons mask instead.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    const glm::vec2 pixel{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    // In CSS pixels, like the event's position, so the recognizer gets both in one unit.
    const glm::vec2 screen = pump.canvas_.CssSize();
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: pump.recognizer_.Press(TapRecognizer::kMouse, pixel, Seconds(event->timestamp)); break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Bit 0 is the primary button: a mask of 3 (primary and secondary) counts as a drag, 2
        // (secondary alone) does not.
        if (event->buttons & 1) pump.recognizer_.Move(TapRecognizer::kMouse, pixel, screen);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (auto tap = pump.recognizer_.Release(TapRecognizer::kMouse, pixel, Seconds(event->timestamp), screen))
            pump.taps_.push_back(*tap);
        break;
    default: return false;
    }
    return true;
}

EM_BOOL WebEventPump::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& pump = *static_cast<WebEventPump*>(self);
    const glm::vec2 screen = pump.canvas_.CssSize();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers this event is not about. When one of two fingers lifts, only
        // that one is released; the other goes on under its own identifier.
        if (!touch.isChanged) continue;
        const glm::vec2 pixel{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: pump.recognizer_.Press(touch.identifier, pixel, Seconds(event->timestamp)); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: pump.recognizer_.Move(touch.identifier, pixel, screen); break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            if (auto tap = pump.recognizer_.Release(touch.identifier, pixel, Seconds(event->timestamp), screen))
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
    pump.hidden_ = event->hidden;
    pump.FollowPresence();
    return false;
}

// A second reason to be in the background, beside the page being hidden: a page shown again stays
// in the background while viewable_ is false.
void WebEventPump::SetViewable(bool viewable) {
    viewable_ = viewable;
    FollowPresence();
}

// Foreground needs both a visible page and viewable_. It runs on every report, so EnterBackground
// can come twice in a row, as when a hidden page is then set not viewable.
void WebEventPump::FollowPresence() {
    if (hidden_ || !viewable_) {
        recognizer_.CancelAll(); // a touch the page lost is no tap
        AppLifecycle::EnterBackground();
    } else {
        AppLifecycle::EnterForeground();
    }
}

} // namespace engine
