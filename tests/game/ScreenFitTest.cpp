/*
 * Checks two screen adjustments: an orthographic size scaled so the visible width stays that of
 * 1080x1920, and a vertical shift for tall screens. Both rules are tested as plain arithmetic
 * first, then as components in a world. That last test writes the global Screen size before adding
 * them, since each reads it once, when it starts.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ScreenFit.h"

namespace {

using Misc::FixCameraWidth;
using Misc::NotchFit;

TEST(ScreenFit, CameraKeepsTheReferenceWidth) {
    EXPECT_FLOAT_EQ(FixCameraWidth::FittedSize(5.0f, 1080, 1920), 5.0f);
    // 2340 / 1920 = 1.21875 at the same width, so 4.0 becomes 4.875.
    EXPECT_FLOAT_EQ(FixCameraWidth::FittedSize(4.0f, 1080, 2340), 4.0f * 1.21875f);
    // Visible width 2 * size * W / H stays 2 * s * 1080 / 1920.
    const float s = FixCameraWidth::FittedSize(6.0f, 720, 1600);
    EXPECT_NEAR(2 * s * 720 / 1600, 2 * 6.0f * 1080 / 1920, 1e-4);
}

TEST(ScreenFit, NotchOnlyOnScreensAtLeastTwoPointOneTall) {
    // 2268 / 1080 and 1512 / 720 are both exactly 2.1, so the limit is inclusive; 2267 falls just
    // short.
    const struct {
        int w, h;
        bool tall;
    } cases[] = {{1080, 2268, true}, {720, 1512, true}, {1080, 2340, true}, {1080, 2267, false}, {1080, 1920, false}};
    for (const auto& c : cases) EXPECT_EQ(NotchFit::IsTall(c.w, c.h), c.tall) << c.w << "x" << c.h;
}

TEST(ScreenFit, EachActsOnceWhenItStarts) {
    engine::World world;
    engine::Screen::width = 1080;
    engine::Screen::height = 2340;
    auto* cameraObject = world.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    cameraObject->AddComponent<FixCameraWidth>();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.875f);

    auto* banner = world.CreateObject("Banner");
    auto* rect = banner->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {0, -100};
    // The bias is set before the first frame, which is when the shift is applied: -100 - 80 =
    // -180.
    banner->AddComponent<NotchFit>()->bias = 80;
    world.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -180);
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    world.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -180) << "a later size change is not followed";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.875f);
}

} // namespace
