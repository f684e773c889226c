/*
 * Pins down how Euler angles in degrees map to quaternions and back, and how a child's world pose
 * follows from its parent's. The angle tests work on the conversion functions alone. The pose
 * tests use a parent that is moved, turned and scaled at once, so that leaving out a step or
 * taking the steps in another order gives a different position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares where the axes point: a quaternion and its negation are one orientation.
bool SameOrientation(const glm::quat& a, const glm::quat& b) {
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        if (glm::distance(a * axis, b * axis) > 1e-4f) return false;
    return true;
}

// Turning `in` by `euler` must give `out`. Roll (z) is applied first, then pitch (x), then yaw
// (y). For {90, 90, 0} on (1, 0, 0), pitch leaves the vector alone and yaw takes it to (0, 0, -1);
// with yaw first it would end at (0, 1, 0).
struct EulerCase {
    glm::vec3 euler;
    glm::vec3 in;
    glm::vec3 out;
};

// Order cases pair two axes so that applying them in another order lands elsewhere.
const EulerCase kEulerCases[] = {
    {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}},    {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}}, // positive yaw turns forward toward right
    {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}, {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}}, {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}}, // x before y
    {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},                                        // z before y
    {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},                                        // z before x
};

TEST(CoreTransform, EulerAnglesFollowTheAxisConventionAndOrder) {
    for (const EulerCase& c : kEulerCases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(QuatFromEuler(c.euler) * c.in, c.out);
    }
}

TEST(CoreTransform, EulerReadBackIsTheSameOrientationWithAnglesInHalfOpenRange) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-45, 170, -120}, {89.2f, 30, 20}, {-89.9f, -60, 45}, {90, 45, 0},
                               {-90, 10, 0}, {0, -180, 0},     {30, 180, -90},  {179, -179, 5}};
    for (const glm::vec3& euler : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << euler.x << "," << euler.y << "," << euler.z);
        const glm::quat q = QuatFromEuler(euler);
        const glm::vec3 back = EulerFromQuat(q);
        // Compares orientations, not angles: with x at 90 or -90, yaw and roll turn about the same
        // line, so many triples describe one orientation and the one read back may differ from the
        // one put in.
        EXPECT_TRUE(SameOrientation(QuatFromEuler(back), q));
        for (int i = 0; i < 3; ++i) {
            // -180 is excluded and 180 included, so a half turn has one spelling.
            EXPECT_GT(back[i], -180.0f);
            EXPECT_LE(back[i], 180.0f);
        }
    }
    // Away from those special pitches and within range, the same numbers come back.
    ExpectNear(EulerFromQuat(QuatFromEuler({10, 20, 30})), {10, 20, 30});
}

TEST(CoreTransform, HalfTurnYawReadsAsPlus180EitherWay) {
    EXPECT_TRUE(SameOrientation(QuatFromEuler({0, -180, 0}), QuatFromEuler({0, 180, 0})));
    ExpectNear(EulerFromQuat(QuatFromEuler({0, -180, 0})), {0, 180, 0});
    ExpectNear(EulerFromQuat(QuatFromEuler({0, 180, 0})), {0, 180, 0});
}

class CoreTransformPose : public testing::Test {
protected:
    void SetUp() override {
        // World position is this position plus the child's local one, scaled by 2 and then yawed
        // by 90, which takes +z to +x and +x to -z.
        parent->transform.localPosition = {10, 0, 0};
        parent->transform.SetLocalEulerAngles({0, 90, 0});
        parent->transform.localScale = glm::vec3(2.0f);
    }
    // Declared before the objects, because members are initialised in order and both initialisers
    // below call it.
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", parent);
};

TEST_F(CoreTransformPose, WorldPoseComposesParentTranslationRotationAndScale) {
    child->transform.localPosition = {0, 0, 1};
    child->transform.SetLocalEulerAngles({0, 30, 0});
    // (0, 0, 1) scales to (0, 0, 2), yaws to (2, 0, 0) and moves to (12, 0, 0). The yaws add up:
    // 90 + 30.
    ExpectNear(child->transform.Position(), {12, 0, 0});
    ExpectNear(child->transform.EulerAngles(), {0, 120, 0});

    // The same steps backwards: less the parent's position it is (0, 0, -4), yawed back (4, 0, 0),
    // and halved (2, 0, 0).
    child->transform.SetPosition({10, 0, -4});
    ExpectNear(child->transform.localPosition, {2, 0, 0});
    ExpectNear(child->transform.Position(), {10, 0, -4});

    child->transform.SetEulerAngles({0, 0, 0});
    // The local yaw has to cancel the parent's 90 for the world yaw to be 0.
    ExpectNear(child->transform.LocalEulerAngles(), {0, -90, 0});
    ExpectNear(child->transform.Forward(), {0, 0, 1});
}

TEST_F(CoreTransformPose, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject* loose = world.CreateObject("Loose");
    loose->transform.localPosition = {1, 2, 3};
    loose->transform.SetLocalEulerAngles({0, 30, 0});

    loose->SetParent(child);
    ExpectNear(loose->transform.Position(), {1, 2, 3});
    ExpectNear(loose->transform.EulerAngles(), {0, 30, 0});

    // Without a parent, local and world pose are the same, so the local values show whether the
    // round trip lost anything.
    loose->SetParent(nullptr);
    ExpectNear(loose->transform.localPosition, {1, 2, 3});
    ExpectNear(loose->transform.LocalEulerAngles(), {0, 30, 0});

    // With false the local values stay and the world pose changes: (1, 2, 3) scales to (2, 4, 6),
    // yaws to (6, 4, -2) and moves to (16, 4, -2).
    loose->SetParent(parent, false);
    ExpectNear(loose->transform.localPosition, {1, 2, 3});
    ExpectNear(loose->transform.Position(), {16, 4, -2});
}

} // namespace
