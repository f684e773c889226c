#include "engine/render/gles/UiPass.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/render/gles/Shaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIPanel.h"

namespace engine::gles {

// Canvas units to framebuffer pixels: the canvas's own screen mapping, stretched to the
// framebuffer when that differs from the screen the canvas was told about.
struct UiPass::Frame {
    const Canvas* canvas;
    glm::vec2 stretch;

    glm::vec2 Pixel(glm::vec2 point) const { return canvas->CanvasToScreen(point) * stretch; }
    float Scale() const { return canvas->ScaleFactor() * stretch.y; }
    // A canvas rectangle as top-left and bottom-right pixels.
    std::pair<glm::vec2, glm::vec2> Pixels(const Rect& rect) const {
        const glm::vec2 a = Pixel(rect.min), b = Pixel(rect.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

namespace {

float PanelAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const auto& c : object.Components())
        if (auto* panel = dynamic_cast<const UIPanel*>(c.get()); panel && !panel->IsDestroyed()) alpha *= panel->Alpha();
    return alpha;
}

template <class T>
const T* Enabled(const GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

} // namespace

UiPass::UiPass(TextureCache& textures, FontAtlas& font)
    : textures_(textures), font_(font), program_(BuildProgram("ui", kUiVertexShader, kUiFragmentShader)),
      vao_(MakeVertexArray()), vertices_(MakeBuffer()), indices_(MakeBuffer()) {
    screen_ = glGetUniformLocation(program_.Get(), "u_screen");
    texture_ = glGetUniformLocation(program_.Get(), "u_texture");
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

void UiPass::DrawObject(const GameObject& object, const Frame& frame, float alpha) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect box = rect->WorldRect();
    const auto [min, max] = frame.Pixels(box);
    if (const Image* image = Enabled<Image>(object)) {
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        const glm::vec2 end{min.x + (max.x - min.x) * fill, max.y};
        glm::vec4 color = image->color;
        color.a *= alpha;
        const GLuint picture = image->sprite ? textures_.Sprite(*image->sprite) : 0;
        // Pictures are stored top row first, so v = 0 is the top edge.
        if (picture) Quad(picture, min, end, {0.0f, 0.0f}, {fill, 1.0f}, color, 0.0f);
        else Quad(font_.Texture(), min, end, font_.SolidUv(), font_.SolidUv(), color, 1.0f);
    }
    if (const TextBase* text = Enabled<TextBase>(object)) {
        glm::vec4 color = text->color;
        color.a *= alpha;
        for (const GlyphQuad& g : font_.Layout(text->DisplayedText(), text->fontSize * frame.Scale(), min, max, text->Alignment()))
            Quad(font_.Texture(), g.min, g.max, g.uvMin, g.uvMax, color, 1.0f);
    }
    if (const ParticleEffect* effect = Enabled<ParticleEffect>(object)) {
        // UI particles live in canvas units around the effect's own point; they show around
        // the middle of its rectangle.
        const glm::vec3 origin = effect->transform().Position();
        for (const Particle& p : effect->Particles()) {
            const glm::vec2 center = frame.Pixel(box.Center() + glm::vec2(p.position - origin));
            const float radius = p.size * 0.5f * frame.Scale();
            const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            glm::vec4 color = p.color;
            color.a *= alpha * (1.0f - life * life * life);
            Quad(font_.Texture(), center - radius, center + radius, {0.0f, 0.0f}, {1.0f, 1.0f}, color, 2.0f);
        }
    }
}

void UiPass::Walk(const GameObject& object, const Frame& frame, float alpha, const GameObject* skip) {
    if (!object.ActiveSelf() || object.IsDestroyed() || &object == skip) return;
    alpha *= PanelAlpha(object);
    if (alpha <= 0.0f) return;
    DrawObject(object, frame, alpha);
    for (const auto& child : object.Children())
        if (!child->GetComponent<Canvas>()) Walk(*child, frame, alpha, skip); // a nested canvas draws in its own turn
}

void UiPass::Draw(const std::vector<Canvas*>& canvases, int width, int height, DrawStats& stats) {
    staging_.clear();
    runs_.clear();
    for (const Canvas* canvas : canvases) {
        const GameObject& root = *canvas->gameObject();
        const glm::vec2 screen = canvas->ScreenSize();
        const Frame frame{canvas, glm::vec2(static_cast<float>(width), static_cast<float>(height)) / screen};
        const UILayer* layer = root.GetComponent<UILayer>();
        const GameObject* popups = layer && layer->popupParent ? layer->popupParent.Get() : nullptr;
        if (popups && !popups->IsDescendantOf(&root)) popups = nullptr;
        Walk(root, frame, 1.0f, popups);
        if (popups && popups->ActiveInHierarchy()) {
            float above = 1.0f;
            for (const GameObject* o = popups->Parent(); o; o = o->Parent()) above *= PanelAlpha(*o);
            Walk(*popups, frame, above, nullptr);
        }
    }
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
