#include "engine/render/gles/UiPass.h"

#include <algorithm>

#include "engine/render/gles/Shaders.h"

namespace engine::gles {

UiPass::UiPass(TextureCache& textures, FontAtlas& font)
    : textures_(textures), font_(font), program_(BuildProgram("ui", kUiVertexShader, kUiFragmentShader)),
      vao_(MakeVertexArray()), vertices_(MakeBuffer()), indices_(MakeBuffer()) {
    screen_ = glGetUniformLocation(program_.Get(), "u_screen");
    texture_ = glGetUniformLocation(program_.Get(), "u_texture");
    atlasTexel_ = glGetUniformLocation(program_.Get(), "u_atlasTexel");
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBindVertexArray(0);
}

void UiPass::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float mode) {
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<int>(staging_.size() / 4), 0});
    ++runs_.back().quadCount;
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    const Vertex base{{}, {}, {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
                               static_cast<std::uint8_t>(c.a)}, mode};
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
    const GLuint picture = item.sprite ? textures_.Sprite(*item.sprite, TextureCache::Use::Flat) : 0;
    if (picture) Quad(picture, item.min, item.max, item.uvMin, item.uvMax, item.color, 0.0f);
    else Add(RectDraw{item.min, item.max, item.color});
}

void UiPass::Add(const RectDraw& item) {
    Quad(font_.Texture(), item.min, item.max, font_.SolidTexel(), font_.SolidTexel(), item.color, 1.0f);
}

void UiPass::Add(const TextRun& item) {
    for (const GlyphQuad& g : font_.Layout(item.text, item.pixelSize, item.min, item.max, item.alignment))
        Quad(font_.Texture(), g.min, g.max, g.uvMin, g.uvMax, item.color, 1.0f);
}

void UiPass::Add(const DotDraw& item) {
    Quad(font_.Texture(), item.center - item.radius, item.center + item.radius, {0.0f, 0.0f}, {1.0f, 1.0f}, item.color, 2.0f);
}

void UiPass::Draw(const ScreenDrawList& list, int width, int height, DrawStats& stats) {
    staging_.clear();
    runs_.clear();
    for (const ScreenDraw& item : list.items) std::visit([this](const auto& draw) { Add(draw); }, item);
    if (runs_.empty()) return;
    font_.Upload();

    const int quads = static_cast<int>(staging_.size() / 4);
    glBindVertexArray(vao_.Get());
    if (quads > indexQuads_) {
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        std::vector<std::uint32_t> indices;
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(indexQuads_); ++q)
            indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4 + 2, q * 4 + 1, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)), staging_.data(), GL_STREAM_DRAW);
    glUseProgram(program_.Get());
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(texture_, 0);
    const glm::vec2 texel = font_.TexelSize(); // after Upload: the atlas may have grown this frame
    glUniform2f(atlasTexel_, texel.x, texel.y);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // premultiplied
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine::gles
