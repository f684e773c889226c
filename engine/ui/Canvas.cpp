#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("referenceSize", referenceSize);
    v.Field("match", match);
    v.Field("sortOrder", sortOrder);
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    // A minimised window reports an empty size; the last real one stays.
    if (pixels.x > 0.0f && pixels.y > 0.0f) screenSize_ = pixels;
}

float Canvas::ScaleFactor() const {
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 1.0f;
    // Blending in log space treats doubling and halving alike.
    const float byWidth = std::log2(screenSize_.x / referenceSize.x);
    const float byHeight = std::log2(screenSize_.y / referenceSize.y);
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(match, 0.0f, 1.0f));
}

glm::vec2 Canvas::Size() const { return screenSize_ / ScaleFactor(); }

void Canvas::SetReservedEdges(float bottom, float top) {
    reservedBottom_ = std::max(bottom, 0.0f);
    reservedTop_ = std::max(top, 0.0f);
}

void Canvas::SetSafeInsets(float bottomPixels, float topPixels) {
    safeBottomPixels_ = std::max(bottomPixels, 0.0f);
    safeTopPixels_ = std::max(topPixels, 0.0f);
}

Rect Canvas::LayoutRect() const {
    const glm::vec2 size = Size();
    // A banner at an edge may lie over the device's band there: the wider of the two is kept free.
    const float scale = ScaleFactor();
    const float wantBottom = std::max(reservedBottom_, safeBottomPixels_ / scale);
    const float wantTop = std::max(reservedTop_, safeTopPixels_ / scale);
    const float bottom = std::min(wantBottom, size.y), top = std::min(wantTop, size.y - bottom);
    return Rect{{0.0f, bottom}, {size.x, size.y - top}};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const { return glm::vec2(pixel.x, screenSize_.y - pixel.y) / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const {
    const glm::vec2 scaled = point * ScaleFactor();
    return {scaled.x, screenSize_.y - scaled.y};
}

} // namespace engine
