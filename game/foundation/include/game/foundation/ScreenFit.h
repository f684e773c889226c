#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Misc {

// On a camera: keeps the visible width it has on the 1080 x 1920 reference screen, whatever the
// aspect; an orthographic camera by its size, a perspective one by its vertical field of view (so
// its horizontal one stays). Acts once, when its object is created.
class FixCameraWidth : public engine::Component {
public:
    ENGINE_COMPONENT(FixCameraWidth)
    void Awake() override;
    // The orthographic size that shows the reference width on a W x H screen.
    static float FittedSize(float referenceSize, int width, int height);
    // The vertical field of view, in degrees, that shows the reference width on a W x H screen.
    static float FittedFieldOfView(float referenceDegrees, int width, int height);
};

// On a UI element: moves it down by `bias` on tall screens (height at least 2.1 times the
// width), where a notch covers the top. Acts once, when first shown.
class NotchFit : public engine::Component {
public:
    ENGINE_COMPONENT(NotchFit)
    float bias = 0.0f;
    void Reflect(engine::FieldVisitor& v) override { v.Field("bias", bias); }
    void Start() override;
    static bool IsTall(int width, int height);
};

} // namespace Misc
