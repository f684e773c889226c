#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The anchored rectangle of a UI object inside its parent's rectangle (the nearest ancestor with
// a RectTransform, or the Canvas). The anchors are fractions of the parent rectangle: equal
// anchors pin a point and sizeDelta is the size; apart, they stretch and sizeDelta is added to
// the stretched size. anchoredPosition moves the pivot away from its anchored place, and the
// pivot (a fraction of this rectangle) is the point that stays put when the rectangle grows.
//
// The object's transform.localScale (x, y) scales the rectangle and everything below it about
// the pivot, which is what the show and hide pops animate. transform.localPosition and rotation
// are not used by UI layout: anchoredPosition is the position.
class RectTransform : public Component {
public:
    ENGINE_COMPONENT(RectTransform)

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    void Reflect(FieldVisitor& v) override;

    // The rectangle in canvas units, after every scale above and on this object.
    Rect WorldRect() const;
    // The rectangle in the parent's unscaled layout space, before this object's own scale.
    Rect LocalRect() const;

    // Both anchors on one point, with the given size.
    void SetAnchor(glm::vec2 anchor, glm::vec2 size);
    // Anchors at the parent's corners, sizeDelta 0: fills the parent exactly.
    void Stretch();
};

} // namespace engine
