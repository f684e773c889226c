/*
 * Draws a list of screen items as textured quads, and keeps a picture of the result once the list
 * stops changing. Draw turns each item into quads through Add and Quad, which fill staging_ and
 * group neighbours with the same texture into runs_. Steady compares both with the last frame's; a
 * changing list goes through Upload and DrawRuns, while a steady one that is worth it is drawn
 * once into cache_ and then shown as a single quad. Item order is kept throughout, since later
 * quads blend over earlier ones.
 */
#include "engine/render/gles/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/gles/Shaders.h"

namespace engine::gles {

UiPass::UiPass(TextureCache& textures, FontAtlas& font)
    : textures_(textures), font_(font), program_(BuildProgram("ui", kUiVertexShader, kUiFragmentShader)), vao_(MakeVertexArray()),
      vertices_(MakeBuffer()), indices_(MakeBuffer()) {
    screen_ = glGetUniformLocation(program_.Get(), "u_screen");
    texture_ = glGetUniformLocation(program_.Get(), "u_texture");
    atlasTexel_ = glGetUniformLocation(program_.Get(), "u_atlasTexel");
    // The vertex array records the attribute layout and the index buffer. Upload later refills the
    // same buffers, so this is set up only once.
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBindVertexArray(0);
}

// Adds four corners in the order top left, top right, bottom left, bottom right, which the index
// pattern in Upload and the area sum in CachePays rely on. Quads that are clear, empty or inside
// out are dropped before they can start a run.
void UiPass::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float mode) {
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    // Only the last run can be extended: textures A, A, B, A give three runs, because joining the
    // last A to the first would change the drawing order.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, static_cast<int>(staging_.size() / 4), 0});
    ++runs_.back().quadCount;
    // The added half makes the cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    const Vertex base{{},
                      {},
                      {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
                       static_cast<std::uint8_t>(c.a)},
                      mode};
    for (const auto& [p, uv] : {std::pair{glm::vec2(min.x, min.y), glm::vec2(uvMin.x, uvMin.y)},
                                std::pair{glm::vec2(max.x, min.y), glm::vec2(uvMax.x, uvMin.y)},
                                std::pair{glm::vec2(min.x, max.y), glm::vec2(uvMin.x, uvMax.y)},
                                std::pair{glm::vec2(max.x, max.y), glm::vec2(uvMax.x, uvMax.y)}}) {
        Vertex v = base;
        v.position = p;
        v.uv = uv;
        staging_.push_back(v);
    }
}

void UiPass::Add(const SpriteDraw& item) {
    // A missing sprite or a picture that didn't load gives 0 and falls back to a plain rectangle
    // in the item's colour.
    const GLuint picture = item.sprite ? textures_.Sprite(*item.sprite, TextureCache::Use::Flat) : 0;
    if (picture) Quad(picture, item.min, item.max, item.uvMin, item.uvMax, item.color, 0.0f);
    else Add(RectDraw{item.min, item.max, item.color});
}

void UiPass::Add(const RectDraw& item) {
    // The solid texel at all four corners gives an even fill, and using the atlas texture keeps
    // rectangles in the same run as text.
    Quad(font_.Texture(), item.min, item.max, font_.SolidTexel(), font_.SolidTexel(), item.color, 1.0f);
}

void UiPass::Add(const TextRun& item) {
    for (const GlyphQuad& g : font_.Layout(item.text, item.pixelSize, item.min, item.max, item.alignment))
        Quad(font_.Texture(), g.min, g.max, g.uvMin, g.uvMax, item.color, 1.0f);
}

void UiPass::Add(const DotDraw& item) {
    // The coordinates run from 0 to 1 across the dot's square and are not atlas places, unlike
    // those of mode 1. The atlas is bound only so dots share runs with text.
    Quad(font_.Texture(), item.center - item.radius, item.center + item.radius, {0.0f, 0.0f}, {1.0f, 1.0f}, item.color, 2.0f);
}

void UiPass::Draw(const ScreenDrawList& list, int width, int height, DrawStats& stats) {
    staging_.clear();
    runs_.clear();
    for (const ScreenDraw& item : list.items) std::visit([this](const auto& draw) { Add(draw); }, item);
    const glm::ivec2 size{width, height};
    // Asked before the empty check, so an empty list also replaces the remembered one and drops
    // the cache.
    const bool steady = Steady(size);
    if (runs_.empty()) return;
    if (steady && cacheFilled_) {
        ShowCache(size, stats);
        return;
    }
    // The glyphs must reach the texture before any run samples them. Showing a filled cache skips
    // this, since its quad doesn't read the atlas.
    font_.Upload();
    Upload();
    if (steady && !cacheRefused_ && FillCache(size, stats)) ShowCache(size, stats);
    else DrawRuns(size, stats);
}

bool UiPass::FillCache(glm::ivec2 size, DrawStats& stats) {
    if (!cache_.BeginFill(size)) {
        // Nothing here clears this again, so after one refusal each later frame draws its runs
        // directly.
        cacheRefused_ = true;
        return false;
    }
    DrawRuns(size, stats);
    cache_.EndFill();
    cacheFilled_ = true;
    return true;
}

// Counts frames in a row with the same list. If kSteadyFrames were 3, a list first seen in frame 1
// would be steady from frame 4. A change restarts the count, drops the cache and works out anew
// whether caching pays.
bool UiPass::Steady(glm::ivec2 size) {
    const auto same = [](const auto& a, const auto& b) {
        // Comparing bytes works because Vertex and Run have no padding; a new member that brings
        // some could make equal lists differ.
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    if (size == lastSize_ && same(staging_, lastStaging_) && same(runs_, lastRuns_)) {
        if (steadyFrames_ < kSteadyFrames) ++steadyFrames_;
        return steadyFrames_ >= kSteadyFrames && cachePays_;
    }
    lastStaging_ = staging_;
    lastRuns_ = runs_;
    lastSize_ = size;
    steadyFrames_ = 0;
    cacheFilled_ = false;
    cachePays_ = CachePays();
    return false;
}

// A 200 by 100 panel with a 100 by 50 button on it sums to 25000 over bounds of 20000, so it pays.
// Two 10 by 10 icons in opposite corners of an 800 by 600 screen sum to 200 against 480000, so it
// doesn't.
bool UiPass::CachePays() const {
    // The cache is shown as one quad over the list's bounds: it saves fill only where the items
    // overlap more than that quad covers (panels behind buttons behind text), not for a few
    // small items spread over the screen.
    double items = 0;
    for (size_t i = 0; i + 3 < staging_.size(); i += 4) {
        const glm::vec2 extent = staging_[i + 3].position - staging_[i].position;
        items += std::abs(static_cast<double>(extent.x) * extent.y);
    }
    const Bounds bounds = BoundsOf(staging_, lastSize_);
    const glm::vec2 extent = bounds.max - bounds.min;
    return items > static_cast<double>(extent.x) * extent.y;
}

// Starts inside out, with min at the far corner and max at zero, so an empty list gives bounds
// that Quad drops. Edges widen to whole pixels, 10.3 to 20.2 becoming 10 to 21, so the cache's
// texels line up with the screen's pixels.
UiPass::Bounds UiPass::BoundsOf(const std::vector<Vertex>& vertices, glm::ivec2 size) {
    glm::vec2 min(static_cast<float>(size.x), static_cast<float>(size.y)), max(0.0f);
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    return {glm::clamp(glm::floor(min), glm::vec2(0.0f), glm::vec2(size)),
            glm::clamp(glm::ceil(max), glm::vec2(0.0f), glm::vec2(size))};
}

void UiPass::Upload() {
    const int quads = static_cast<int>(staging_.size() / 4);
    // The index buffer binding belongs to the vertex array, so this must be bound before the
    // indices are filled.
    glBindVertexArray(vao_.Get());
    if (quads > indexQuads_) {
        // Grows at least twofold, so a slowly growing list seldom rebuilds it: 11 quads after 10
        // make room for 20. The indices depend only on the quad's number and are reused by later
        // frames.
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        std::vector<std::uint32_t> indices;
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(indexQuads_); ++q)
            indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4 + 2, q * 4 + 1, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)), staging_.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void UiPass::DrawRuns(glm::ivec2 size, DrawStats& stats) {
    glBindVertexArray(vao_.Get());
    glUseProgram(program_.Get());
    glUniform2f(screen_, static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(texture_, 0);
    const glm::vec2 texel = font_.TexelSize(); // after Upload: the atlas may have grown this frame
    glUniform2f(atlasTexel_, texel.x, texel.y);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // premultiplied, which the cache keeps too
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Replaces staging_ and runs_ with the one cache quad but leaves lastStaging_ and lastRuns_ alone,
// so the next frame is still compared with the real list.
void UiPass::ShowCache(glm::ivec2 size, DrawStats& stats) {
    // Only the part of the frame the list reaches: the rest of the cache is clear.
    const auto [min, max] = BoundsOf(lastStaging_, size);
    const glm::vec2 frame(size);
    // The cache's rows run bottom up, the screen's top down.
    const glm::vec2 uvMin(min.x / frame.x, 1.0f - min.y / frame.y), uvMax(max.x / frame.x, 1.0f - max.y / frame.y);
    staging_.clear();
    runs_.clear();
    Quad(cache_.Texture(), min, max, uvMin, uvMax, glm::vec4(1.0f), 0.0f);
    if (runs_.empty()) return;
    Upload();
    DrawRuns(size, stats);
}

} // namespace engine::gles
