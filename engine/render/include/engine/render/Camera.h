#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

// A view of the scene: perspective (vertical fieldOfView, degrees) or orthographic
// (orthographicSize is half the visible height, in world units). It looks along its object's
// forward (+z) with y up and x right. It draws into the screen, or into a render texture of
// targetWidth x targetHeight pixels when both are set; cameras draw in increasing depth.
//
// ViewMatrix maps the world into an OpenGL eye space (looking down -z), so z is mirrored there;
// ProjectionMatrix is the OpenGL clip projection (depth -1 at near, 1 at far).
// Screen points are pixels of the camera's target, origin bottom-left, y up.
class Camera : public Component {
public:
    ENGINE_COMPONENT(Camera)

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int targetWidth = 0; // 0: the screen
    int targetHeight = 0;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;

    void Reflect(FieldVisitor& v) override {
        v.Field("orthographic", orthographic);
        v.Field("fieldOfView", fieldOfView);
        v.Field("orthographicSize", orthographicSize);
        v.Field("nearClipPlane", nearClipPlane);
        v.Field("farClipPlane", farClipPlane);
        v.Field("targetWidth", targetWidth);
        v.Field("targetHeight", targetHeight);
        v.Field("clearColor", clearColor);
        v.Field("depth", depth);
    }

    void Awake() override;

    bool RendersToTexture() const { return targetWidth > 0 && targetHeight > 0; }
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of the target (the screen unless a render texture is set).
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // x, y in pixels of the target; z is the distance in front of the camera along its forward
    // (negative behind it).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    // The ray from the near plane through a pixel, in world space.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The world's active and enabled cameras in draw order: increasing depth, then the order they woke.
    static std::vector<Camera*> AllActive(World& world);
};

} // namespace engine
