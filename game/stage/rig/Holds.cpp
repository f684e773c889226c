// The holding poses for hand-held items.
#include "game/stage/rig/Moves.h"

namespace StageRig {
using namespace engine;

namespace {

// Every hold turns the gripping hand to the chest's axes, so an item is built upright in the
// chest's frame around the wrist. The wrist points below are in the chest's frame too, x counted
// outward from the centre on the hand's side; items spanning both hands (the guitar) are laid out
// from these numbers.
void Grip(PoseBuilder& b, int side, glm::vec3 wrist, glm::vec3 elbowward, const glm::quat& turn = {1, 0, 0, 0}) {
    wrist.x *= side;
    elbowward.x *= side;
    const BoneFrame chest = b.Frame(Bone::Chest);
    b.PlaceHand(side, chest.ToSkeleton(wrist), chest.rotation * turn, chest.rotation * elbowward);
}

// A cup held out in front at the waist.
void Carry(PoseBuilder& b, float) { Grip(b, kRight, {0.13f, -0.21f, 0.21f}, {0.4f, -1.0f, -0.4f}); }

// A case hanging from a nearly straight arm.
void Hang(PoseBuilder& b, float) { Grip(b, kRight, {0.22f, -0.43f, 0.04f}, {0.2f, 0.0f, -1.0f}); }

// A small bag held against the front of the hip.
void Clutch(PoseBuilder& b, float) { Grip(b, kRight, {0.16f, -0.3f, 0.13f}, {0.5f, -1.0f, -0.3f}); }

// Lifted up high and forward.
void Raise(PoseBuilder& b, float) { Grip(b, kRight, {0.2f, 0.42f, 0.2f}, {1.0f, -0.3f, -0.3f}); }

// Swung round above the head.
void Twirl(PoseBuilder& b, float seconds) {
    Grip(b, kRight, {0.12f, 0.55f, 0.08f}, {1.0f, -0.2f, 0.0f}, Euler(0, seconds * 540.0f, 0));
}

// Resting on the shoulder.
void Shoulder(PoseBuilder& b, float) { Grip(b, kRight, {0.16f, 0.02f, 0.14f}, {0.3f, -1.0f, 0.0f}); }

// Across the body: the right hand at the strings, the left along the neck.
void Guitar(PoseBuilder& b, float) {
    Grip(b, kRight, {0.08f, -0.27f, 0.19f}, {0.4f, -1.0f, -0.2f});
    Grip(b, kLeft, {0.3f, -0.1f, 0.22f}, {0.5f, -1.0f, -0.2f});
}

} // namespace

void AddHolds() {
    AddHold("carry", Carry);
    AddHold("hang", Hang);
    AddHold("clutch", Clutch);
    AddHold("raise", Raise);
    AddHold("twirl", Twirl);
    AddHold("shoulder", Shoulder);
    AddHold("guitar", Guitar);
}

} // namespace StageRig
