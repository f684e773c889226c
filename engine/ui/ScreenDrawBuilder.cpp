#include "engine/ui/ScreenDrawBuilder.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIPanel.h"

namespace engine {
namespace {

float PanelAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const auto& c : object.Components())
        if (auto* panel = dynamic_cast<const UIPanel*>(c); panel && !panel->IsDestroyed()) alpha *= panel->Alpha();
    return alpha;
}

template <class T>
const T* Enabled(const GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

glm::vec4 Faded(glm::vec4 color, float alpha) {
    color.a *= alpha;
    return color;
}

// The canvases in tree order, and every tree a canvas holds (flat, drawn or not); a canvas's
// own tree is not searched for more.
void FindCanvases(const GameObject& object, std::vector<const Canvas*>& out, std::vector<const GameObject*>& trees) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (object.GetComponent<Canvas>()) {
        trees.push_back(&object);
        for (const auto& c : object.Components())
            if (auto* canvas = dynamic_cast<const Canvas*>(c); canvas && canvas->IsEnabled() && !canvas->IsDestroyed())
                out.push_back(canvas);
        return;
    }
    for (const auto& child : object.Children()) FindCanvases(*child, out, trees);
}

// One canvas's tree into items: canvas units to framebuffer pixels, stretched to the framebuffer
// when that differs from the screen the canvas was told about.
class CanvasWalk {
public:
    CanvasWalk(const Canvas& canvas, glm::vec2 framebuffer, std::vector<ScreenDraw>& out)
        : canvas_(canvas), stretch_(framebuffer / canvas.ScreenSize()), out_(out) {}

    void Walk(const GameObject& object, float alpha, const GameObject* skip) {
        if (!object.ActiveSelf() || object.IsDestroyed() || &object == skip) return;
        alpha *= PanelAlpha(object);
        if (alpha <= 0.0f) return;
        Draw(object, alpha);
        for (const auto& child : object.Children())
            if (!child->GetComponent<Canvas>()) Walk(*child, alpha, skip); // a nested canvas is not drawn as a part
    }

private:
    glm::vec2 Pixel(glm::vec2 point) const { return canvas_.CanvasToScreen(point) * stretch_; }
    float Scale() const { return canvas_.ScaleFactor() * stretch_.y; }

    void Draw(const GameObject& object, float alpha) {
        const auto* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        const Rect box = rect->WorldRect();
        const glm::vec2 a = Pixel(box.min), b = Pixel(box.max);
        const glm::vec2 min = glm::min(a, b), max = glm::max(a, b);
        if (const Image* image = Enabled<Image>(object)) {
            // The fill shows the picture's left part, uncropped rather than squeezed.
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            const glm::vec2 end{min.x + (max.x - min.x) * fill, max.y};
            const glm::vec4 color = Faded(image->color, alpha);
            if (image->sprite) out_.push_back(SpriteDraw{image->sprite, min, end, color, {0.0f, 0.0f}, {fill, 1.0f}});
            else out_.push_back(RectDraw{min, end, color});
        }
        if (const TextBase* text = Enabled<TextBase>(object)) {
            // The scales on and above the object (a popping panel, a shrunk group) size its letters
            // as they size its rectangle.
            const Rect laidOut = rect->LocalRect();
            const float height = laidOut.max.y - laidOut.min.y;
            const float scaled = height > 0.0f ? (box.max.y - box.min.y) / height : 1.0f;
            out_.push_back(TextRun{text->DisplayedText(), text->fontSize * scaled * Scale(), min, max, text->Alignment(),
                                   Faded(text->color, alpha)});
        }
        if (const ParticleEffect* effect = Enabled<ParticleEffect>(object)) {
            // UI particles live in canvas units around the effect's own point; they show around
            // the middle of its rectangle.
            const glm::vec3 origin = effect->transform().Position();
            for (const Particle& p : effect->Particles()) {
                const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
                out_.push_back(DotDraw{Pixel(box.Center() + glm::vec2(p.position - origin)), p.size * 0.5f * Scale(),
                                       Faded(p.color, alpha * (1.0f - life * life * life))});
            }
        }
    }

    const Canvas& canvas_;
    glm::vec2 stretch_;
    std::vector<ScreenDraw>& out_;
};

} // namespace

ScreenDrawList BuildScreenDrawList(const World& world, glm::ivec2 framebuffer) {
    ScreenDrawList list;
    std::vector<const Canvas*> canvases;
    for (const auto& root : world.Roots()) FindCanvases(*root, canvases, list.flatTrees);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : canvases) {
        const GameObject& root = *canvas->gameObject();
        CanvasWalk walk(*canvas, glm::vec2(framebuffer), list.items);
        const UILayer* layer = root.GetComponent<UILayer>();
        const GameObject* popups = layer && layer->popupParent ? layer->popupParent.Get() : nullptr;
        if (popups && !popups->IsDescendantOf(&root)) popups = nullptr;
        walk.Walk(root, 1.0f, popups);
        if (popups && popups->ActiveInHierarchy()) {
            float above = 1.0f;
            for (const GameObject* o = popups->Parent(); o; o = o->Parent()) above *= PanelAlpha(*o);
            walk.Walk(*popups, above, nullptr);
        }
    }
    return list;
}

} // namespace engine
