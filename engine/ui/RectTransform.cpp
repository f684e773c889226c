/*
 * Computes where a UI rectangle lies from its anchors, pivot and size, relative to the parent's
 * rectangle. FrameOf climbs to the nearest canvas and composes the scales on the way back down;
 * WorldRect applies the result, while LocalRect leaves the scales out. Nothing is cached here, so
 * each call sees the current fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The rectangle children lay out in, and the map from its space to canvas units:
// canvas = offset + scale * layout.
struct LayoutFrame {
    Rect rect;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
};

struct Placement {
    Rect rect;
    glm::vec2 pivotPoint;
};

// In a parent spanning 0 to 100, both anchors at 0.5, sizeDelta 20, pivot 0 and anchoredPosition
// 10 put the pivot point at 60 and the rectangle from 60 to 80.
Placement Place(const RectTransform& rt, const Rect& parent) {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 anchorLow = parent.min + parentSize * rt.anchorMin;
    const glm::vec2 anchorHigh = parent.min + parentSize * rt.anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + rt.sizeDelta;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt.pivot + rt.anchoredPosition;
    const glm::vec2 min = pivotPoint - size * rt.pivot;
    return {Rect{min, min + size}, pivotPoint};
}

// Objects without a RectTransform pass their parent's frame through; above every canvas lies
// the reference canvas.
LayoutFrame FrameOf(const GameObject* object) {
    if (!object) return {Rect{glm::vec2(0.0f), Canvas::kReferenceSize}};
    if (const auto* canvas = object->GetComponent<Canvas>()) return {canvas->LayoutRect()};
    const auto* rt = object->GetComponent<RectTransform>();
    if (!rt) return FrameOf(object->Parent());
    const LayoutFrame parent = FrameOf(object->Parent());
    const Placement placed = Place(*rt, parent.rect);
    const glm::vec2 scale(object->transform.localScale);
    // The offset keeps the pivot point fixed under scaling: at 60 with scale 2 it is -60, so 60
    // stays at 60 while an edge at 80 moves to 100.
    return {placed.rect, parent.scale * scale, parent.offset + parent.scale * placed.pivotPoint * (1.0f - scale)};
}

} // namespace

void RectTransform::Reflect(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

Rect RectTransform::WorldRect() const {
    const LayoutFrame frame = FrameOf(gameObject());
    const glm::vec2 a = frame.offset + frame.scale * frame.rect.min;
    const glm::vec2 b = frame.offset + frame.scale * frame.rect.max;
    return {glm::min(a, b), glm::max(a, b)}; // a negative scale mirrors
}

Rect RectTransform::LocalRect() const { return Place(*this, FrameOf(gameObject()->Parent()).rect).rect; }

// Collapses both anchors to one point, so sizeDelta becomes the size itself.
void RectTransform::SetAnchor(glm::vec2 anchor, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
}

// With the anchors on the parent's corners, a zero sizeDelta gives exactly the parent's size,
// whatever the pivot.
void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

} // namespace engine
