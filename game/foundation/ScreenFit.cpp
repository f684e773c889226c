#include "game/foundation/ScreenFit.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Misc {

float FixCameraWidth::FittedSize(float referenceSize, int width, int height) {
    // In this order, in 32-bit floats, as the reference layout was tuned.
    return referenceSize / 1920.0f * 1080.0f / static_cast<float>(width) * static_cast<float>(height);
}

float FixCameraWidth::FittedFieldOfView(float referenceDegrees, int width, int height) {
    // The half height of the view at unit distance scales as the orthographic size does.
    const float stretch = FittedSize(1.0f, width, height);
    if (stretch == 1.0f) return referenceDegrees;
    const float halfHeight = std::tan(glm::radians(referenceDegrees) / 2.0f) * stretch;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

void FixCameraWidth::Awake() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    if (camera->orthographic)
        camera->orthographicSize = FittedSize(camera->orthographicSize, engine::Screen::width, engine::Screen::height);
    else camera->fieldOfView = FittedFieldOfView(camera->fieldOfView, engine::Screen::width, engine::Screen::height);
}

bool NotchFit::IsTall(int width, int height) { return static_cast<float>(height) / static_cast<float>(width) >= 2.1f; }

void NotchFit::Start() {
    if (!IsTall(engine::Screen::width, engine::Screen::height)) return;
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y -= bias;
}

} // namespace Misc
