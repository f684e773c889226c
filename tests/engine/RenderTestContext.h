#pragma once
// An OpenGL ES 3.0 context without a display, for render tests and benchmarks: SDL's offscreen
// video driver makes an EGL pbuffer (Mesa's llvmpipe on a machine without a GPU). Needs the
// packages libegl1, libegl-mesa0, libgles2 and libgl1-mesa-dri.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine::render_test {

class RenderTestContext {
public:
    // Throws std::runtime_error with SDL's reason when no context can be made.
    RenderTestContext(int width, int height) : width_(width), height_(height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) Fail("an offscreen window");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) Fail("a GL ES 3.0 context");
    }
    ~RenderTestContext() { Release(); }
    RenderTestContext(const RenderTestContext&) = delete;
    RenderTestContext& operator=(const RenderTestContext&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    [[noreturn]] void Fail(const std::string& what) {
        const std::string reason = SDL_GetError();
        Release();
        throw std::runtime_error("cannot make " + what + " with SDL's offscreen driver: " + reason +
                                 " (needs libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri)");
    }

    void Release() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// A pixel of a picture (rows top first), as 0..255 values.
inline glm::ivec3 At(const Picture& picture, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
}

// Whether a pixel shows a colour (0..1 values) within a tolerance on every channel.
inline bool Near(glm::ivec3 pixel, glm::vec3 color, int tolerance = 6) {
    const glm::ivec3 d = glm::abs(pixel - glm::ivec3(glm::round(color * 255.0f)));
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

} // namespace engine::render_test
