#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderScale.h"

struct SDL_Window;

namespace engine {

// What the window is asked to be. The size is in window units; on a high-DPI screen the
// drawable (what the renderer fills) has more pixels than that.
struct WindowConfig {
    std::string title; // the app names its window
    int width = 540;   // portrait phone, half of the 1080 x 1920 reference canvas
    int height = 960;
    bool vsync = true;
    // A person's run fits the quality tier to the device and its frames; a driven run keeps the
    // full look, so what it shows and saves is the same on every machine.
    bool fitQuality = true;
};

// An SDL2 window with a current OpenGL ES 3.0 context. Works under SDL's offscreen video driver
// (EGL pbuffer), so tests and CI render without a display.
class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window or no GL ES 3.0 context can be made.
    explicit SdlWindow(const WindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // In pixels: what the window's surface holds.
    glm::ivec2 DrawableSize() const;
    // In pixels: what the renderer draws and what taps are measured in, the window's units times
    // the render scale; smaller than the drawable when the scale is below the screen's density.
    glm::ivec2 RenderSize() const;
    // In window units: what mouse events report.
    glm::ivec2 WindowSize() const;
    // Window units to render pixels.
    glm::vec2 PixelsPerUnit() const;

    // Binds what the frame is drawn into: the window's surface, or a target of RenderSize that
    // Present scales up onto it.
    void BeginFrame();
    // Counts a shown frame of that length; true when the render size or the quality tier changed.
    bool OnFrameShown(double frameMs);
    QualityTier Tier() const { return scale_.Tier(); }
    void Present();
    // Waits until the frame presented last has been drawn. Called before the next frame's draw
    // work, it keeps one frame at a time in the driver (a software driver holds every queued
    // triangle in memory) while the game's update still runs beside the drawing.
    void AwaitShownFrame();
    SDL_Window* Native() const { return window_; }

private:
    static constexpr unsigned long long kFrameWaitNs = 1'000'000'000; // a stuck driver does not hang the game

    bool Scaled() const { return RenderSize() != DrawableSize(); }
    void ReleaseTarget();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;    // SDL_GLContext
    void* shownFrame_ = nullptr; // GLsync: the fence after the frame presented last
    RenderScale scale_{1.0f};
    unsigned target_ = 0, targetColor_ = 0, targetDepth_ = 0; // GL names of the scaled target
    glm::ivec2 targetSize_{0};
};

} // namespace engine
