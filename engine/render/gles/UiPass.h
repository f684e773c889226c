#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gles/FontAtlas.h"
#include "engine/render/gles/Gl.h"
#include "engine/render/gles/TextureCache.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace engine::gles {

// Draws canvases over the 3D frame in screen pixels: each canvas's tree parent before children
// and siblings in order, its popups last (as taps meet them first), only what is active, with
// the opacity of every panel above. Quads go into one buffer and draw in runs that share a
// texture: text, plain rectangles and UI particles all come from the font atlas.
class UiPass {
public:
    UiPass(TextureCache& textures, FontAtlas& font);

    void Draw(const std::vector<Canvas*>& canvases, int width, int height, DrawStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        std::uint8_t color[4];
        float mode;
    };
    struct Run {
        GLuint texture;
        int firstQuad;
        int quadCount;
    };
    struct Frame; // one canvas's mapping to pixels

    void Walk(const GameObject& object, const Frame& frame, float alpha, const GameObject* skip);
    void DrawObject(const GameObject& object, const Frame& frame, float alpha);
    void Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float mode);

    TextureCache& textures_;
    FontAtlas& font_;
    GlProgram program_;
    GLint screen_, texture_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    int indexQuads_ = 0; // quads the index buffer covers
    std::vector<Vertex> staging_;
    std::vector<Run> runs_;
};

} // namespace engine::gles
