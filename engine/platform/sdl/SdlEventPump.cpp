/*
 * Drains SDL's event queue and sorts it into taps, size changes, lifecycle reports and a quit
 * flag. Presses, moves and releases go through recognizer_, and the taps it confirms wait in taps_
 * until DispatchTaps passes them to the current UI layer. screenSize_ ties these together: it
 * scales finger positions, sets the slop and goes along with each tap. It is zero until
 * SyncScreenSize runs, so that must happen before touches are handled.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/ScreenSync.h"
#include "engine/platform/SdlWindow.h"
#include "engine/ui/UILayer.h"

namespace engine {
namespace {

// SDL stamps events in milliseconds, so 1500 becomes 1.5. Using the event's own time keeps a slow
// frame from making a short tap look like a hold.
double Seconds(const SDL_Event& event) { return event.common.timestamp / 1000.0; }

} // namespace

SdlEventPump::SdlEventPump(SdlWindow& window) : window_(window) {}

void SdlEventPump::Poll(int waitMs) {
    SDL_Event event;
    // Only the first event is waited for; the loop below takes the rest without sleeping.
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlEventPump::SyncScreenSize() {
    // This is the size being rendered, which can be smaller than the drawable. MousePixel scales
    // to the same size, so taps and layout agree.
    screenSize_ = window_.RenderSize();
    ApplyScreenSize(screenSize_);
}

void SdlEventPump::DispatchTaps() {
    // The queue is emptied before any tap is delivered, so a tap added while the UI reacts waits
    // for the next call. With no UI layer the taps are dropped rather than kept for a later
    // screen.
    auto taps = std::move(taps_);
    taps_.clear();
    UILayer* ui = UILayer::Current();
    if (!ui) return;
    for (glm::vec2 pixel : taps) ui->TapScreen(pixel, screenSize_);
}

void SdlEventPump::GoToBackground() {
    recognizer_.CancelAll(); // a touch that the OS interrupted is no tap
    AppLifecycle::EnterBackground();
}

// Mouse events come in window units. At 2 pixels per unit, (100, 50) becomes (200, 100).
glm::vec2 SdlEventPump::MousePixel(int x, int y) const {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * window_.PixelsPerUnit();
}

void SdlEventPump::Handle(const SDL_Event& event) {
    const glm::vec2 screen = screenSize_;
    switch (event.type) {
    case SDL_QUIT:
    // Nothing here clears the flag, so a quit request holds through later polls.
    case SDL_APP_TERMINATING: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: GoToBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: AppLifecycle::EnterForeground(); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Moving to another display can change the pixel density while the window keeps its size
        // in units.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: SyncScreenSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: GoToBackground(); break;
        case SDL_WINDOWEVENT_RESTORED: AppLifecycle::EnterForeground(); break;
        default: break;
        }
        break;
    // Touch screens also send mouse events made from the fingers (and the reverse may be
    // switched on): each kind is taken from its own source only, so one touch is one tap.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            recognizer_.Press(TapRecognizer::kMouse, MousePixel(event.button.x, event.button.y), Seconds(event));
        break;
    case SDL_MOUSEMOTION:
        // Motion matters only while the left button is down; plain hovering is skipped.
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
            recognizer_.Move(TapRecognizer::kMouse, MousePixel(event.motion.x, event.motion.y), screen);
        break;
    case SDL_MOUSEBUTTONUP:
        // Release gives nothing for a drag or a hold, so only real taps are queued.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            if (auto tap = recognizer_.Release(TapRecognizer::kMouse, MousePixel(event.button.x, event.button.y), Seconds(event),
                                               screen))
                taps_.push_back(*tap);
        break;
    case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, so 0.5 across a 1080-pixel screen
        // is pixel 540.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
            recognizer_.Press(event.tfinger.fingerId, glm::vec2(event.tfinger.x, event.tfinger.y) * screen, Seconds(event));
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
            recognizer_.Move(event.tfinger.fingerId, glm::vec2(event.tfinger.x, event.tfinger.y) * screen, screen);
        break;
    case SDL_FINGERUP:
        // Each finger is matched to its press by fingerId, so several fingers can tap at once
        // without mixing.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
            if (auto tap = recognizer_.Release(event.tfinger.fingerId, glm::vec2(event.tfinger.x, event.tfinger.y) * screen,
                                               Seconds(event), screen))
                taps_.push_back(*tap);
        break;
    default: break;
    }
}

} // namespace engine
