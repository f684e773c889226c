// The floor for the game's start-up: a bare SDL2 window with an OpenGL ES 3.0 context that clears,
// draws one triangle, presents that frame and exits. It prints the same first-frame line as the
// game, so the start-up benchmark reads both alike.
#include <chrono>
#include <cstdio>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace {

// Initialised before main runs, so the time printed at the end covers SDL's start, the context,
// the shader build and the first frame.
const auto processStart = std::chrono::steady_clock::now();

// The corners sit in the shader and are picked by gl_VertexID, so no vertex buffer or attribute is
// set up. The #version line has to come first in the source, which is why the raw string opens
// right against it.
const char* const kVertex = R"(#version 300 es
const vec2 corners[3] = vec2[3](vec2(-0.6, -0.5), vec2(0.6, -0.5), vec2(0.0, 0.6));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(0.95, 0.45, 0.65, 1.0); }
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 511 characters and its closing null.
        char log[512];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "bare_gles: shader: %s\n", log);
    }
    return shader;
}

// Returns the process's exit code, so main can report a failure and leave in one statement.
int Fail(const char* what) {
    std::fprintf(stderr, "bare_gles: %s: %s\n", what, SDL_GetError());
    return 5;
}

} // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL video");
    // The attributes come before the window, because SDL uses them when it creates the window as
    // well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return Fail("cannot open a window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Fail("cannot make an OpenGL ES 3.0 context");

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);

    int width = 0, height = 0;
    // On a high-density display the drawable is larger than the 540 by 960 asked for: at a scale
    // of 2 it is 1080 by 1920. The viewport counts these pixels, so the window's size would fill
    // only a corner.
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.19f, 0.3f, 0.47f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);

    // Read after the swap call returns, so the time spent in presenting is counted.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    std::fprintf(stderr, "[info] first frame presented after %.1f ms, 1 draw calls\n", ms);

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
