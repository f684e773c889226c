#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// The root of a UI tree. Layout happens in canvas units on a reference canvas of
// referenceSize (1080 x 1920, y up, origin bottom-left). On a screen of another shape the canvas
// keeps its scale factor from a blend of width and height: match 0 fits the width, 1 the height,
// and the default 0.5 is the geometric mean of both, so a taller or wider phone shows a little
// more canvas along one axis rather than stretching. Screen pixels have their origin at the
// top-left with y down, as window events give them.
class Canvas : public Component {
public:
    ENGINE_COMPONENT(Canvas)

    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    glm::vec2 referenceSize = kReferenceSize;
    float match = 0.5f;
    int sortOrder = 0; // canvases draw in ascending order

    void Reflect(FieldVisitor& v) override;

    // The window the canvas is shown in; until set, a window of exactly the reference size.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 ScreenSize() const { return screenSize_; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in canvas units: the screen divided by the scale factor.
    glm::vec2 Size() const;
    Rect CanvasRect() const { return Rect{glm::vec2(0.0f), Size()}; }

    // Bands at the bottom and top edges, in canvas units, that something above the UI (a banner
    // ad) covers: what lays out on the canvas stays out of them.
    void SetReservedEdges(float bottom, float top);
    float ReservedBottom() const { return reservedBottom_; }
    float ReservedTop() const { return reservedTop_; }
    // Bands at the bottom and top edges, in screen pixels, that the device itself covers (a notch,
    // a home indicator): what lays out on the canvas stays out of them too.
    void SetSafeInsets(float bottomPixels, float topPixels);
    // The canvas without its reserved bands: the rectangle its children lay out in.
    Rect LayoutRect() const;

    glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    glm::vec2 CanvasToScreen(glm::vec2 point) const;

private:
    glm::vec2 screenSize_ = kReferenceSize;
    float reservedBottom_ = 0.0f, reservedTop_ = 0.0f;
    float safeBottomPixels_ = 0.0f, safeTopPixels_ = 0.0f;
};

} // namespace engine
