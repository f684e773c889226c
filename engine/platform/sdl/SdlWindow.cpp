#include "engine/platform/SdlWindow.h"

#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(what + ": " + (reason.empty() ? "no reason given" : reason));
}

} // namespace

SdlWindow::SdlWindow(const WindowConfig& config) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL video");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the renderer draws the 3D scene straight into the window

    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) Fail("cannot open a " + std::to_string(config.width) + "x" + std::to_string(config.height) + " window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        Fail("cannot make an OpenGL ES 3.0 context");
    }
    // Without vsync a driven run renders as fast as it can; some drivers cannot sync at all.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());

    const glm::ivec2 units = WindowSize();
    const glm::ivec2 pixels = DrawableSize();
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    Log::Info("window " + std::to_string(units.x) + "x" + std::to_string(units.y) + " (" + std::to_string(pixels.x) +
              "x" + std::to_string(pixels.y) + " pixels) on the " + SDL_GetCurrentVideoDriver() + " video driver, " +
              text(GL_VERSION) + ", " + text(GL_RENDERER));
}

SdlWindow::~SdlWindow() {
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

glm::vec2 SdlWindow::PixelsPerUnit() const {
    const glm::vec2 units = WindowSize();
    const glm::vec2 pixels = DrawableSize();
    return {units.x > 0 ? pixels.x / units.x : 1.0f, units.y > 0 ? pixels.y / units.y : 1.0f};
}

void SdlWindow::Present() {
    // A swap of an offscreen (pbuffer) surface does nothing, and a software driver then queues
    // every frame's draw work without end: the flush hands each frame over.
    glFlush();
    SDL_GL_SwapWindow(window_);
    if (shownFrame_) glDeleteSync(static_cast<GLsync>(shownFrame_));
    shownFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void SdlWindow::AwaitShownFrame() {
    if (!shownFrame_) return;
    glClientWaitSync(static_cast<GLsync>(shownFrame_), 0, kFrameWaitNs);
    glDeleteSync(static_cast<GLsync>(shownFrame_));
    shownFrame_ = nullptr;
}

} // namespace engine
