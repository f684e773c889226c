#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/gles/FontAtlas.h"
#include "engine/render/gles/Gl.h"
#include "engine/render/gles/TextureCache.h"

namespace engine::gles {

// Draws a screen list over the 3D frame, in its order. Quads go into one buffer and draw in runs
// that share a texture: text, plain rectangles and dots all come from the font atlas.
class UiPass {
public:
    UiPass(TextureCache& textures, FontAtlas& font);

    void Draw(const ScreenDrawList& list, int width, int height, DrawStats& stats);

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
    void Add(const SpriteDraw& item);
    void Add(const RectDraw& item);
    void Add(const TextRun& item);
    void Add(const DotDraw& item);
    void Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float mode);

    TextureCache& textures_;
    FontAtlas& font_;
    GlProgram program_;
    GLint screen_, texture_, atlasTexel_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    int indexQuads_ = 0; // quads the index buffer covers
    std::vector<Vertex> staging_;
    std::vector<Run> runs_;
};

} // namespace engine::gles
