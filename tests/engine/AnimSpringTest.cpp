// A spring chain lags behind its bones as they move, settles back onto its pose, stays within
// its limits however hard it is thrown, and swings the same way for the same frame times.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SpringBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.0f;

// A ponytail of two bones hanging back and down from a head that walks and turns.
class SpringChain : public testing::Test {
protected:
    void SetUp() override {
        World::AwakeningScope scope(world);
        body = world.CreateObject("Body");
        head = world.CreateObject("Head", body);
        head->transform.localPosition = {0, 1.5f, 0};
        GameObject* root = world.CreateObject("Tail1", head);
        root->transform.localPosition = {0, 0.1f, -0.1f};
        tail2 = world.CreateObject("Tail2", root);
        tail2->transform.localPosition = {0, -0.15f, -0.03f};
        spring = root->AddComponent<SpringBones>();
        spring->bones = {"Tail2"};
        spring->tip = {0, -0.15f, 0};
        spring->limit = 30.0f;
        spring->inward = {0, 0, 1}; // the back of the head
    }

    // Degrees each bone is turned from its pose, the largest.
    float Swing() const {
        float worst = 0.0f;
        for (const GameObject* bone : {spring->gameObject(), tail2}) {
            const float w = std::clamp(std::abs(bone->transform.localRotation.w), 0.0f, 1.0f);
            worst = std::max(worst, glm::degrees(2.0f * std::acos(w)));
        }
        return worst;
    }
    glm::vec3 Tip() const { return tail2->transform.Position(); }

    World world;
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    GameObject* tail2 = nullptr;
    SpringBones* spring = nullptr;
};

TEST_F(SpringChain, LagsWhileTheBodyWalksAndSettlesOntoItsPoseWhenItStops) {
    spring->Advance(kFrame);
    EXPECT_LT(Swing(), 1e-3f) << "it starts on its pose";
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        body->transform.localPosition.z += 1.2f * kFrame;
        spring->Advance(kFrame);
        most = std::max(most, Swing());
    }
    EXPECT_GT(most, 2.0f) << "walking forward swings the tail back";
    for (int i = 0; i < 180; ++i) spring->Advance(kFrame);
    EXPECT_LT(Swing(), 0.05f);
}

TEST_F(SpringChain, ASuddenTurnKeepsEveryBoneWithinItsLimitsAndOffTheHead) {
    spring->Advance(kFrame);
    for (int i = 0; i < 120; ++i) {
        // A half turn every few frames, and a lurch up and down.
        head->transform.localRotation = glm::angleAxis(glm::radians(i % 8 < 4 ? 0.0f : 180.0f), glm::vec3(0, 1, 0));
        head->transform.localPosition.y = 1.5f + (i % 2 ? 0.1f : -0.1f);
        spring->Advance(kFrame);
        EXPECT_LE(Swing(), spring->limit + 0.1f) << "frame " << i;
        // Never nearer the back of the head than the pose puts it.
        const glm::vec3 back = head->transform.Rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 root = spring->gameObject()->transform.Position();
        const glm::vec3 posed = head->transform.Rotation() * glm::normalize(glm::vec3(0, -0.15f, -0.03f));
        EXPECT_LE(glm::dot(glm::normalize(Tip() - root) - posed, back), 1e-4f) << "frame " << i;
    }
}

TEST_F(SpringChain, SwingsTheSameWayForTheSameFrameTimesAndStartsAgainAfterAJump) {
    const auto run = [&] {
        body->transform.localPosition = {0, 0, 0};
        spring->Advance(kFrame);
        std::vector<glm::vec3> tips;
        for (int i = 0; i < 90; ++i) {
            body->transform.localPosition.x += 0.02f * std::sin(i * 0.3f);
            spring->Advance(i % 3 ? kFrame : 2.5f * kFrame);
            tips.push_back(Tip());
        }
        return tips;
    };
    const std::vector<glm::vec3> first = run();
    body->transform.localPosition = {40, 0, 0};
    spring->Advance(kFrame);
    EXPECT_LT(Swing(), 1e-3f) << "a cut to another place is no swing";
    EXPECT_EQ(run(), first);
}

TEST_F(SpringChain, AChainMissingABoneIsNamed) {
    spring->bones = {"Tail2", "Tail3"};
    ASSERT_EQ(spring->Problems().size(), 1u);
    EXPECT_NE(spring->Problems()[0].find("'Tail3'"), std::string::npos);
}

} // namespace
} // namespace engine
