/*
 * Checks how a camera maps world points to clip space and the screen, and screen points back to
 * rays. The fixture sets a portrait screen of 1080 x 1920 and a camera at the origin.
 * InCameraFrame places points relative to the camera, so the expected results hold for any pose,
 * and Ndc gives their normalized position. The screen size is static, so the constructor sets it
 * again for each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

glm::vec3 Ndc(const Camera& camera, const glm::vec3& world) {
    const glm::vec4 clip = camera.ViewProjection() * glm::vec4(world, 1.0f);
    // The divide flips signs when w is negative, so points behind a perspective camera are checked
    // on the clip vector instead.
    return glm::vec3(clip) / clip.w;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RenderCamera : public testing::Test {
protected:
    RenderCamera() {
        Screen::width = 1080;
        Screen::height = 1920;
        camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    }
    // A point given in the camera's own frame: x right, y up, z forward.
    glm::vec3 InCameraFrame(const glm::vec3& local) const {
        // Applies rotation and position but no scale, so distances given here are world distances.
        const Transform& t = camera->transform();
        return t.Position() + t.Rotation() * local;
    }

    World world;
    Camera* camera;
};

TEST_F(RenderCamera, PointsInFrontLandInsideTheClipVolumeWithRightAndUpKept) {
    const struct {
        glm::vec3 position;
        glm::vec3 euler;
        bool orthographic;
    } poses[] = {
        {{0, 0, 0}, {0, 0, 0}, false},      {{3, 8, -12}, {20, 0, 0}, false}, {{-5, 2, 4}, {0, 90, 0}, false},
        {{1, 1, 1}, {-30, 200, 10}, false}, {{0, 6, -6}, {45, 0, 0}, true},   {{2, 0, 0}, {0, -90, 0}, true},
    };
    for (const auto& p : poses) {
        SCOPED_TRACE(testing::Message() << "euler " << p.euler.x << "," << p.euler.y << " ortho " << p.orthographic);
        camera->transform().localPosition = p.position;
        camera->transform().SetLocalEulerAngles(p.euler);
        camera->orthographic = p.orthographic;

        const glm::vec3 ahead = Ndc(*camera, InCameraFrame({0, 0, 10}));
        // Depth is replaced by 0 on both sides; this line only checks that the point is centred.
        ExpectNear({ahead.x, ahead.y, 0}, {0, 0, 0});
        EXPECT_GT(ahead.z, -1.0f);
        EXPECT_LT(ahead.z, 1.0f);
        EXPECT_GT(Ndc(*camera, InCameraFrame({1, 0, 10})).x, 0.0f) << "right stays right";
        EXPECT_GT(Ndc(*camera, InCameraFrame({0, 1, 10})).y, 0.0f) << "up stays up";
        EXPECT_LT(Ndc(*camera, InCameraFrame({0, 0, 5})).z, ahead.z) << "nearer is less deep";
        const glm::vec4 behind = camera->ViewProjection() * glm::vec4(InCameraFrame({0, 0, -10}), 1.0f);
        // Perspective gives a negative w behind the camera. Orthographic w stays 1, so there the
        // point must fall short of the near plane at -1.
        if (!p.orthographic) EXPECT_LT(behind.w, 0.0f) << "behind the camera is outside";
        else EXPECT_LT(behind.z / behind.w, -1.0f) << "behind the camera is outside";
    }
}

TEST_F(RenderCamera, NearAndFarPlanesBoundTheDepth) {
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50.0f;
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        EXPECT_NEAR(Ndc(*camera, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
        EXPECT_NEAR(Ndc(*camera, {0, 0, 50.0f}).z, 1.0f, 1e-4f);
    }
}

TEST_F(RenderCamera, OrthographicSizeIsHalfTheVisibleHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 7.0f;
    // The depth is compared with itself, which leaves only x and y to test.
    ExpectNear(Ndc(*camera, {0, 7, 20}), {0, 1, Ndc(*camera, {0, 7, 20}).z});
    // Half the width is 7 * 1080 / 1920 = 3.9375. Orthographic depth does not depend on x or y, so
    // the point on the axis supplies it.
    ExpectNear(Ndc(*camera, {7 * 1080.0f / 1920.0f, -7, 3}), {1, -1, Ndc(*camera, {0, 0, 3}).z});
}

TEST_F(RenderCamera, FieldOfViewIsVertical) {
    camera->fieldOfView = 60.0f;
    // Half of 60 degrees at 10 m gives a half height of about 5.77; the aspect of 0.5625 makes the
    // half width about 3.25.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(Ndc(*camera, {0, top, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(Ndc(*camera, {top * camera->Aspect(), 0, 10}).x, 1.0f, 1e-4f);
}

TEST_F(RenderCamera, AspectComesFromTheScreenOrTheRenderTexture) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    Screen::width = 800;
    Screen::height = 400;
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // Once a target size is set it wins over the screen: 512 / 1024 = 0.5, although the screen
    // still says 2.
    camera->targetWidth = 512;
    camera->targetHeight = 1024;
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    EXPECT_EQ(camera->PixelWidth(), 512);
}

TEST_F(RenderCamera, ScreenPointsAndRaysMeetTheWorldPoint) {
    camera->transform().localPosition = {0, 5, -8};
    camera->transform().SetLocalEulerAngles({25, 15, 0});
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->orthographic = ortho;
        const glm::vec3 target = InCameraFrame({1.5f, -0.5f, 12});
        const glm::vec3 screen = camera->WorldToScreen(target);
        // The z of a screen point is the distance along the view direction, not a depth between 0
        // and 1.
        EXPECT_NEAR(screen.z, 12.0f, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        // Measured from the ray's own origin, because orthographic rays start at different places
        // and share one direction.
        const glm::vec3 toTarget = target - ray.origin;
        ExpectNear(glm::normalize(toTarget), ray.direction, 1e-3f);

        const Ray middle = camera->ScreenPointToRay({540, 960});
        ExpectNear(middle.direction, camera->transform().Forward(), 1e-4f);
        ExpectNear(camera->WorldToScreen(InCameraFrame({0, 0, 3})), {540, 960, 3}, 1e-2f);
    }
    // The loop leaves the camera orthographic, and with the default half height of 5 this point is
    // the lower left corner of the view.
    const glm::vec3 corner = camera->WorldToScreen(InCameraFrame({-5.0f * 1080 / 1920, -5.0f, 4}));
    EXPECT_NEAR(corner.x, 0.0f, 1e-2f) << "origin bottom-left";
    EXPECT_NEAR(corner.y, 0.0f, 1e-2f);
}

TEST_F(RenderCamera, AllActiveIsInDepthOrder) {
    Camera* ui = world.CreateObject("UI Camera")->AddComponent<Camera>();
    ui->depth = 10;
    Camera* back = world.CreateObject("Back Camera")->AddComponent<Camera>();
    back->depth = -1;
    Camera* off = world.CreateObject("Off Camera")->AddComponent<Camera>();
    off->SetEnabled(false);
    // Made in the order 10, -1, off, so creation order would fail. The fixture's camera keeps its
    // default depth, which has to lie between -1 and 10.
    EXPECT_EQ(Camera::AllActive(world), (std::vector<Camera*>{back, camera, ui}));
}

} // namespace
