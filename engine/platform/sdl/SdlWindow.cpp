/*
 * Opens the window with an OpenGL ES 3.0 context and draws each frame either straight into it or
 * into a smaller offscreen target that is stretched to fit. RenderSize decides the resolution from
 * scale_, and BeginFrame, PixelsPerUnit and OnFrameShown all follow it. A frame runs from
 * BeginFrame through the drawing to Present, which shows it and leaves a fence in shownFrame_ for
 * AwaitShownFrame. The GL calls need this window's context to be current.
 */
#include "engine/platform/SdlWindow.h"

#include <cmath>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The reason is copied before video shuts down, since the shutdown may change SDL's error text.
[[noreturn]] void Fail(const std::string& what) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(what + ": " + (reason.empty() ? "no reason given" : reason));
}

} // namespace

SdlWindow::SdlWindow(const WindowConfig& config) {
    // Both hints are set before video starts, because SDL reads the DPI one while starting it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL video");

    // SDL uses these attributes when it creates the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the renderer draws the 3D scene straight into the window

    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) Fail("cannot open a " + std::to_string(config.width) + "x" + std::to_string(config.height) + " window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // A constructor that throws gets no destructor call, so the window is destroyed by hand.
        SDL_DestroyWindow(window_);
        Fail("cannot make an OpenGL ES 3.0 context");
    }
    // Without vsync a driven run renders as fast as it can; some drivers cannot sync at all.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());

    const glm::ivec2 units = WindowSize();
    const glm::ivec2 pixels = DrawableSize();
    // glGetString returns null when it fails, and building a string from null is undefined, hence
    // the "?".
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    // Without fitQuality the run starts at High whatever the renderer; with it, the start depends
    // on whether GL_RENDERER names a software one.
    const QualityTier tier = config.fitQuality ? StartTier(IsSoftwareRenderer(text(GL_RENDERER))) : QualityTier::High;
    // The first argument is the screen's density: 1200 pixels over 400 units gives 3. A zero width
    // counts as 1 to avoid dividing by it.
    scale_ = RenderScale(units.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(units.x) : 1.0f, tier);
    Log::Info("window " + std::to_string(units.x) + "x" + std::to_string(units.y) + " (" + std::to_string(pixels.x) + "x" +
              std::to_string(pixels.y) + " pixels) on the " + SDL_GetCurrentVideoDriver() + " video driver, " + text(GL_VERSION) +
              ", " + text(GL_RENDERER) + ", " + TierName(tier) + " quality");
}

SdlWindow::~SdlWindow() {
    // The target and the fence belong to the context, so they are deleted before it.
    ReleaseTarget();
    if (shownFrame_) glDeleteSync(static_cast<GLsync>(shownFrame_));
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

// Gives the window's size in units times the scale, capped at the drawable. For a 400x800 window
// on a 1200x2400 drawable the density is 3: a scale of 2 renders 800x1600, and a scale of 3 or
// more renders the full 1200x2400.
glm::ivec2 SdlWindow::RenderSize() const {
    const glm::ivec2 drawable = DrawableSize();
    const glm::ivec2 units = WindowSize();
    // A window with no area has no density to compute, so the drawable's size is returned as it
    // is, possibly zero.
    if (units.x <= 0 || units.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return drawable;
    // The screen's own density is the most there is to draw.
    const float density = static_cast<float>(drawable.x) / static_cast<float>(units.x);
    if (scale_.Scale() >= density) return drawable;
    return {static_cast<int>(std::lround(units.x * scale_.Scale())), static_cast<int>(std::lround(units.y * scale_.Scale()))};
}

// Worked out per axis from the rounded render size, so rounding on one axis does not shift
// positions on the other. An axis of zero units gives 1.
glm::vec2 SdlWindow::PixelsPerUnit() const {
    const glm::vec2 units = WindowSize();
    const glm::vec2 pixels = RenderSize();
    return {units.x > 0 ? pixels.x / units.x : 1.0f, units.y > 0 ? pixels.y / units.y : 1.0f};
}

// Returns true only when the render size or the tier really changed. A scale that moves while
// staying above the screen's density leaves RenderSize as it was, and so gives false unless the
// tier moved too.
bool SdlWindow::OnFrameShown(double frameMs) {
    const glm::ivec2 before = RenderSize();
    const QualityTier tier = scale_.Tier();
    if (!scale_.OnFrame(frameMs)) return false;
    if (scale_.Tier() != tier) Log::Info(std::string("quality now ") + TierName(scale_.Tier()));
    return RenderSize() != before || scale_.Tier() != tier;
}

void SdlWindow::BeginFrame() {
    if (!Scaled()) {
        ReleaseTarget(); // back at full density: the target's memory goes
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const glm::ivec2 size = RenderSize();
    // The target is kept from frame to frame and rebuilt only when the size differs.
    if (!target_ || size != targetSize_) {
        ReleaseTarget();
        glGenFramebuffers(1, &target_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
        targetSize_ = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drawn straight into the window then, at its full density.
            Log::Warning("the driver refuses a scaled render target; drawing at the window's full size");
            // This zeroes target_, which also makes Present skip its stretch for this frame.
            ReleaseTarget();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

// Handles are zeroed after deletion, so calling this again, or with no target, does nothing.
void SdlWindow::ReleaseTarget() {
    if (target_) glDeleteFramebuffers(1, &target_);
    if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    target_ = targetColor_ = targetDepth_ = 0;
    targetSize_ = glm::ivec2(0);
}

void SdlWindow::Present() {
    if (target_ && Scaled()) {
        const glm::ivec2 to = DrawableSize();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Stretches the whole target over the whole window, say 800x1600 onto 1200x2400, with
        // linear filtering to soften the enlargement. Only colour is copied, as depth is of no use
        // once the frame is drawn.
        glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // A swap of an offscreen (pbuffer) surface does nothing, and a software driver then queues
    // every frame's draw work without end: the flush hands each frame over.
    glFlush();
    SDL_GL_SwapWindow(window_);
    // A fence nobody waited for is deleted here, so at most one is held. The new one signals once
    // the GPU has finished everything issued so far, this frame included.
    if (shownFrame_) glDeleteSync(static_cast<GLsync>(shownFrame_));
    shownFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Holds the caller until the GPU is done with the last presented frame, for kFrameWaitNs at most.
// The result is not looked at, so a timeout simply lets the next frame go on. The fence is used up
// either way, and a second call before the next Present returns at once.
void SdlWindow::AwaitShownFrame() {
    if (!shownFrame_) return;
    glClientWaitSync(static_cast<GLsync>(shownFrame_), 0, kFrameWaitNs);
    glDeleteSync(static_cast<GLsync>(shownFrame_));
    shownFrame_ = nullptr;
}

} // namespace engine
