#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/gles/FontAtlas.h"
#include "engine/render/gles/Gl.h"
#include "engine/render/gles/TextureCache.h"
#include "engine/render/gles/UiCache.h"

namespace engine::gles {

// Draws a screen list over the 3D frame, in its order. Quads go into one buffer and draw in runs
// that share a texture: text, plain rectangles and dots all come from the font atlas. A list that
// stays the same for a few frames is drawn once into a cache and shown from it as one quad over
// the part of the frame it covers, until it changes.
class UiPass {
public:
    UiPass(TextureCache& textures, FontAtlas& font);

    void Draw(const ScreenDrawList& list, int width, int height, DrawStats& stats);

    // Frames the same list is drawn item by item before it is cached: a list that changes every
    // frame (a tween, a countdown) would pay for the cache and never use it.
    static constexpr int kSteadyFrames = 2;

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        std::uint8_t color[4];
        float mode;
    };
    struct Bounds {
        glm::vec2 min, max;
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
    // Counts the frames the staged list has stayed the same; true once it may be shown cached.
    bool Steady(glm::ivec2 size);
    bool CachePays() const;
    static Bounds BoundsOf(const std::vector<Vertex>& vertices, glm::ivec2 size);
    void Upload();
    void DrawRuns(glm::ivec2 size, DrawStats& stats);
    bool FillCache(glm::ivec2 size, DrawStats& stats);
    void ShowCache(glm::ivec2 size, DrawStats& stats);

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
    std::vector<Vertex> lastStaging_;
    std::vector<Run> lastRuns_;
    glm::ivec2 lastSize_{0};
    int steadyFrames_ = 0;
    bool cacheFilled_ = false;
    bool cachePays_ = false;
    bool cacheRefused_ = false; // the driver made no cache target: draw straight, and never ask again
    UiCache cache_;
};

} // namespace engine::gles
