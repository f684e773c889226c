// The romance: her hands clasped as he proposes, and him on one knee; her arms round his neck
// and his round her waist in the hug; on her toes and him leaning in for the kiss.
#include <algorithm>
#include <cmath>

#include "game/stage/rig/Moves.h"

namespace StageRig {
using namespace engine;

namespace {

// Hands clasped under the chin, head tilted, one foot popped up behind.
void Proposal(PoseBuilder& b, const ClipTime& t) {
    const float sway = Wave(t.phase);
    b.pose.hips += glm::vec3(0.015f * sway, -0.01f, 0.0f);
    b.Turn(Bone::Hips, Euler(0, 0, 3 * sway));
    b.Turn(Bone::Chest, Euler(-6, 0, -2 * sway));
    b.Turn(Bone::Head, Euler(-8, 0, 12 + 3 * sway));
    const FootStep lifted{{kRight * 0.05f, 0.27f, -0.2f}, Euler(50, 0, 0)};
    Stand(b, Flat(b, kLeft, 0.06f, 0.02f, 8), lifted);
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({side * 0.035f, 0.03f, 0.2f}), chest.rotation * Euler(160, 0, side * -70.0f),
                    chest.rotation * glm::vec3(side * 0.5f, -1.0f, -0.2f));
}

// Down on one knee, one hand offered, the other on the heart.
void Kneel(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    const float thigh = glm::length(b.shape.Rest(LowerLeg(kLeft)));
    b.pose.hips = glm::vec3(0.0f, thigh + 0.1f, -0.06f);
    b.Turn(Bone::Spine, Euler(-3, 0, 0));
    b.Turn(Bone::Chest, Euler(-4 - breath, 0, 0));
    b.Turn(Bone::Head, Euler(-14, 0, 4));
    const FootStep front = Flat(b, kRight, 0.11f, thigh * 0.75f, 4);
    const FootStep back = Tiptoe(b, {kLeft * 0.11f, 0.0f, -thigh * 0.9f}, 70, 0);
    b.PlaceFoot(kRight, front.ankle, front.foot, {0.0f, 0.5f, 1.0f});
    b.PlaceFoot(kLeft, back.ankle, back.foot, {0.0f, -0.6f, 1.0f});
    const BoneFrame chest = b.Frame(Bone::Chest);
    b.PlaceHand(kRight, chest.ToSkeleton({kRight * 0.1f, 0.06f + 0.01f * breath, 0.48f}), chest.rotation * Euler(-80, 0, 0),
                chest.rotation * glm::vec3(kRight * 0.5f, -1.0f, 0.0f));
    b.PlaceHand(kLeft, chest.ToSkeleton({kLeft * 0.05f, 0.03f, 0.15f}), chest.rotation * Euler(150, 0, kLeft * 60.0f),
                chest.rotation * glm::vec3(kLeft * 0.6f, -1.0f, 0.0f));
}

// The partners of a hug or a kiss face each other about a forearm apart.

// Her arms round his shoulders, on her toes, her face turned to the camera, a slow sway. Her hands
// go wide and low enough that neither forearm crosses his face.
void Hug(PoseBuilder& b, const ClipTime& t) {
    const float sway = Wave(t.phase);
    const float a = b.AnkleHeight();
    b.pose.hips += glm::vec3(0.01f * sway, 0.02f, 0.03f);
    b.Turn(Bone::Hips, Euler(-3, 0, 2 * sway));
    b.Turn(Bone::Spine, Euler(4, 0, 0));
    b.Turn(Bone::Chest, Euler(6, 0, -2 * sway));
    b.Turn(Bone::Head, Euler(-14, 28, 12));
    Stand(b, Tiptoe(b, {kLeft * 0.07f, 0.0f, 0.04f + 2 * a}, 24, -6), Tiptoe(b, {kRight * 0.07f, 0.0f, 2 * a}, 24, 6));
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({side * 0.17f, 0.22f + 0.01f * sway, 0.38f}), chest.rotation * Euler(0, 0, side * -110.0f),
                    chest.rotation * glm::vec3(side * 1.0f, -0.3f, 0.0f));
}

// His arms wrapped round her back at the waist, head bent a little to hers and turned to the
// camera: bowed further, his face would go into her hat.
void Embrace(PoseBuilder& b, const ClipTime& t) {
    const float sway = Wave(t.phase);
    b.pose.hips += glm::vec3(-0.01f * sway, -0.015f, -0.02f);
    b.Turn(Bone::Spine, Euler(4, 0, 0));
    b.Turn(Bone::Chest, Euler(6, 0, 2 * sway));
    b.Turn(Bone::Neck, Euler(4, 0, 0));
    b.Turn(Bone::Head, Euler(6, -30, -6));
    Stand(b, Flat(b, kLeft, 0.12f, -0.04f, 10), Flat(b, kRight, 0.12f, 0.05f, 10), 0.2f);
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({-side * 0.05f, -0.2f + side * 0.06f, 0.5f}), chest.rotation * Euler(90, 0, side * 80.0f),
                    chest.rotation * glm::vec3(side * 1.0f, 0.0f, -0.2f));
}

// On tiptoe with one heel kicked up, hands on his chest, face lifted and tilted.
void Kiss(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    const float a = b.AnkleHeight();
    b.pose.hips += glm::vec3(0.0f, 0.03f, 0.015f);
    b.Turn(Bone::Spine, Euler(3, 0, 0));
    b.Turn(Bone::Chest, Euler(5 - breath, 0, 0));
    b.Turn(Bone::Neck, Euler(-12, 0, 0));
    // Lifted and turned a little to the camera, so her face reads three-quarter beside his, and
    // tilted only a little, so neither hides the other.
    b.Turn(Bone::Head, Euler(-14, 22, 7));
    const FootStep kicked{{kRight * 0.06f, 0.3f, -0.22f}, Euler(55, 0, 0)};
    Stand(b, Tiptoe(b, {kLeft * 0.05f, 0.0f, 0.05f + 2 * a}, 30, -4), kicked);
    const BoneFrame chest = b.Frame(Bone::Chest);
    for (int side : {kLeft, kRight})
        b.PlaceHand(side, chest.ToSkeleton({side * 0.09f, 0.12f, 0.33f}), chest.rotation * Euler(-70, 0, side * -20.0f),
                    chest.rotation * glm::vec3(side * 1.0f, -0.6f, 0.0f));
}

// Leaning down to her, one hand reaching round to her waist, the other cupping her cheek.
void Lean(PoseBuilder& b, const ClipTime& t) {
    const float breath = Wave(t.phase);
    b.pose.hips += glm::vec3(0.0f, -0.02f, -0.12f);
    // Bowed from the chest and neck, standing back from her, his face turned to the camera:
    // leaning far in from the waist, his head would cover her face or go into her hat.
    b.Turn(Bone::Hips, Euler(5, 0, 0));
    b.Turn(Bone::Spine, Euler(7, 0, 0));
    b.Turn(Bone::Chest, Euler(11 + breath, 0, 0));
    b.Turn(Bone::Neck, Euler(11, 0, 0));
    b.Turn(Bone::Head, Euler(8, -26, -6));
    Stand(b, Flat(b, kLeft, 0.1f, -0.08f, 8), Flat(b, kRight, 0.1f, 0.06f, 8), 0.2f);
    const BoneFrame chest = b.Frame(Bone::Chest);
    b.PlaceHand(kLeft, chest.ToSkeleton({kRight * 0.06f, -0.2f, 0.6f}), chest.rotation * Euler(90, 0, kLeft * 80.0f),
                chest.rotation * glm::vec3(kLeft * 1.0f, -0.3f, 0.0f));
    b.PlaceHand(kRight, chest.ToSkeleton({kRight * 0.08f, 0.32f, 0.4f}), chest.rotation * Euler(-20, 0, kRight * -90.0f),
                chest.rotation * glm::vec3(kRight * 1.0f, -0.5f, 0.0f));
}

} // namespace

void AddRomanceClips() {
    AddClip("proposal", Proposal);
    AddClip("kneel", Kneel);
    AddClip("hug", Hug);
    AddClip("embrace", Embrace);
    AddClip("kiss", Kiss);
    AddClip("lean", Lean);
}

} // namespace StageRig
