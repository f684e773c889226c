/*
 * Turns a camera's transform and lens settings into matrices, and uses them to convert between
 * world points and pixels. Both directions share ViewProjection and the same pixel size, the
 * target texture's or the screen's, so they stay inverses of each other. A camera joins the
 * world's index in Awake, and AllActive picks from that index.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::Awake() { world().Index<Camera>().Add(*this); }

int Camera::PixelWidth() const { return RendersToTexture() ? targetWidth : Screen::width; }

int Camera::PixelHeight() const { return RendersToTexture() ? targetHeight : Screen::height; }

float Camera::Aspect() const {
    const int h = PixelHeight();
    // A target with no height yet counts as square instead of dividing by zero.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale stays out of the pose, so a scaled object does not distort its camera's view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The scene looks along +z; OpenGL eye space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        // Half the visible height: a size of 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographicSize;
        return glm::orthoRH_NO(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Measured along the view direction, not straight to the point; negative means behind the
    // camera.
    const float distance = glm::dot(world - transform().Position(), transform().Forward());
    // Pixels count up from the bottom left: ndc.x 0.5 on a width of 800 gives 600.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(PixelWidth()), (ndc.y + 1.0f) * 0.5f * static_cast<float>(PixelHeight()),
            distance};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 ndc{screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f,
                        screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f};
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    // The pixel is taken back to the world at both ends of the depth range, so the ray starts on
    // the near plane, not at the camera.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

std::vector<Camera*> Camera::AllActive(World& world) {
    std::vector<Camera*> active = world.Index<Camera>().Live();
    std::erase_if(active, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    // Stable, so cameras of equal depth keep their order from the index.
    std::stable_sort(active.begin(), active.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return active;
}

} // namespace engine
