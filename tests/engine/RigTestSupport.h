#pragma once
// A small rigged character for the rig tests: an Animator, a ProceduralRig and a skeleton with
// the girls' proportions (1.7 tall, hips at 0.93, ankles 0.07 above the ground).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralRig.h"
#include "engine/anim/RigPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::rig_test {

struct Joint {
    Bone bone;
    glm::vec3 at;
};

inline const Joint kGirlJoints[] = {
    {Bone::Hips, {0, 0.93f, 0}},       {Bone::Spine, {0, 0.09f, 0}},  {Bone::Chest, {0, 0.14f, 0}},
    {Bone::Neck, {0, 0.17f, 0}},       {Bone::Head, {0, 0.06f, 0}},   {Bone::UpperArmL, {-0.155f, 0.13f, 0}},
    {Bone::LowerArmL, {0, -0.25f, 0}}, {Bone::HandL, {0, -0.23f, 0}}, {Bone::UpperArmR, {0.155f, 0.13f, 0}},
    {Bone::LowerArmR, {0, -0.25f, 0}}, {Bone::HandR, {0, -0.23f, 0}}, {Bone::UpperLegL, {-0.085f, -0.03f, 0}},
    {Bone::LowerLegL, {0, -0.43f, 0}}, {Bone::FootL, {0, -0.4f, 0}},  {Bone::UpperLegR, {0.085f, -0.03f, 0}},
    {Bone::LowerLegR, {0, -0.43f, 0}}, {Bone::FootR, {0, -0.4f, 0}},
};

constexpr float kFrame = 1 / 60.0f;
constexpr float kWalkSpeed = 2.5f;
constexpr float kWalkClip = 0.7f;

class RigFixture : public testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    // The girl's states, one bool each, and a "mug" layer held with "carry"; `skip` leaves one
    // bone out of the skeleton.
    GameObject* MakeGirl(const std::string& skip = "") {
        World::AwakeningScope scope(world);
        girl = world.CreateObject("Girl");
        animator = girl->AddComponent<Animator>();
        animator->states = {"idle", "walk", "show", "dance", "defeat", "proposal", "falling", "hug", "embrace", "kiss", "lean"};
        animator->clipLengths = {2.0f, kWalkClip, 1.6f, 1.2f, 2.0f, 2.0f, 1.0f};
        animator->oneShot = {"show"};
        for (size_t i = 1; i < animator->states.size(); ++i) {
            animator->transitions.push_back("Any -> " + animator->states[i] + " if " + animator->states[i]);
            animator->transitions.push_back(animator->states[i] + " -> idle if !" + animator->states[i]);
        }
        animator->layers = {"Base Layer", "mug"};
        rig = girl->AddComponent<ProceduralRig>();
        rig->layerHolds = {"mug=carry"};
        rig->walkSpeed = kWalkSpeed;
        GameObject* skeleton = world.CreateObject("Rig", girl);
        for (const Joint& joint : kGirlJoints) {
            if (BoneName(joint.bone) == skip) continue;
            GameObject* parent = joint.bone == Bone::Hips ? skeleton : Find(BoneParent(joint.bone));
            if (!parent) continue;
            world.CreateObject(std::string(BoneName(joint.bone)), parent)->transform.localPosition = joint.at;
        }
        return girl;
    }

    GameObject* Find(Bone bone) const { return girl->FindInDescendants(BoneName(bone)); }
    glm::vec3 At(Bone bone) const { return Find(bone)->transform.Position(); }

    // Degrees the limb folds at its middle joint: 0 when straight.
    float Fold(Bone upper, Bone lower, Bone end) const {
        const glm::vec3 a = glm::normalize(At(lower) - At(upper));
        const glm::vec3 b = glm::normalize(At(end) - At(lower));
        return glm::degrees(std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    }

    void Play(const std::string& state) {
        for (size_t i = 1; i < animator->states.size(); ++i) animator->SetBool(animator->states[i], animator->states[i] == state);
    }

    // The bones are read after each frame, as a skin drawing them would.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kFrame);
            if (rig) rig->Settle();
        }
    }

    World world;
    GameObject* girl = nullptr;
    Animator* animator = nullptr;
    ProceduralRig* rig = nullptr;
};

} // namespace engine::rig_test
