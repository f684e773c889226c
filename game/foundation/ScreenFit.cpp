#include "game/foundation/ScreenFit.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Misc {

float FixCameraWidth::FittedSize(float referenceSize, int width, int height) {
    // In this order, in 32-bit floats, as the reference layout was tuned.
    return referenceSize / 1920.0f * 1080.0f / static_cast<float>(width) * static_cast<float>(height);
}

void FixCameraWidth::Awake() {
    if (auto* camera = gameObject()->GetComponent<engine::Camera>())
        camera->orthographicSize = FittedSize(camera->orthographicSize, engine::Screen::width, engine::Screen::height);
}

bool NotchFit::IsTall(int width, int height) {
    return static_cast<float>(height) / static_cast<float>(width) >= 2.1f;
}

void NotchFit::Start() {
    if (!IsTall(engine::Screen::width, engine::Screen::height)) return;
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y -= bias;
}

} // namespace Misc
