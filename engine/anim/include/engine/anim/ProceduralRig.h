#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/RigLibrary.h"
#include "engine/anim/RigPose.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;

// Poses a skeleton of bone objects every frame from the Animator on the same object: the current
// state plays the procedural clip of its name from the rig library (RigLibrary.h), each overlay
// layer blends in its holding pose by the layer's weight, and a change of state cross-fades.
// Renderers only see the bones' transforms.
//
// Data:
//   "skeleton":    the direct child holding the bones (named as BoneName gives them)
//   "clips":       ["greet=wave"]      a state playing a clip of another name
//   "layerHolds":  ["cup=carry"]       the holding pose of an animator layer
//   "walkSpeed", "runSpeed": ground speed while walking and running, so steps match the ground
//   "blendTime":   seconds a change of state or of a layer's weight takes
// Broken entries are logged at wake-up and listed by Problems(); a state without a clip
// plays "idle", or stands at rest where the library has no idle either.
//
// Every frame steps the clocks, the state and the fades. The pose itself is worked out when
// something reads it: at once while a renderer is current (the skin reads every bone), else only
// on Settle() or Pose(), which bone followers call. It is a function of what the frame stepped,
// so a pose settled late is the very one an eager frame would have written.
class ProceduralRig : public Component {
public:
    ENGINE_COMPONENT(ProceduralRig)

    std::string skeleton = "Rig";
    std::vector<std::string> clips;
    std::vector<std::string> layerHolds;
    float walkSpeed = 2.5f;
    float runSpeed = 4.0f;
    float blendTime = 0.2f;

    void Reflect(FieldVisitor& v) override {
        v.Field("skeleton", skeleton);
        v.Field("clips", clips);
        v.Field("layerHolds", layerHolds);
        v.Field("walkSpeed", walkSpeed);
        v.Field("runSpeed", runSpeed);
        v.Field("blendTime", blendTime);
    }

    void Awake() override;
    void Update() override;

    std::vector<std::string> Problems() const;
    // Puts the bones in the pose of the latest frame, if they are not there yet.
    void Settle();
    // The pose of the latest frame, settled.
    const RigPose& Pose() {
        Settle();
        return pose_;
    }

private:
    // Finds the bones and takes their offsets as the rest shape.
    void Bind();
    std::string ClipOf(const std::string& state) const;
    std::string HoldOf(const std::string& layer) const;
    float Stride() const;
    // Names are looked up when the state changes and, for the layers, on the first frame.
    void EnterState(const Animator& animator);
    // Eases the shown layer weights toward the animator's, one frame's worth.
    void StepLayers(const Animator& animator);
    // The latest frame's pose from what it stepped.
    RigPose Compose() const;
    void Apply(const RigPose& pose);

    std::array<Handle<GameObject>, kBoneCount> bones_;
    // The bones behind the handles, looked at again only when the hierarchy changes.
    std::array<GameObject*, kBoneCount> liveBones_{};
    std::uint64_t bonesVersion_ = UINT64_MAX;
    Handle<Animator> animator_;
    std::string clipName_;
    float stateLength_ = 1.0f; // the animator's clip length for the state, as the stride takes it
    Clip clip_ = nullptr;
    std::vector<Hold> holds_; // by animator layer
    RigShape shape_;
    bool bound_ = false;
    std::string state_;
    bool entered_ = false;
    RigPose from_; // what the last state left, faded out after a change
    RigPose pose_; // the latest settled
    bool stepped_ = false;
    bool due_ = false; // stepped since pose_ was worked out
    ClipTime clipTime_;
    float fade_ = 1.0f; // of from_ into the clip's pose
    float sinceChange_ = 0.0f;
    float holdClock_ = 0.0f;
    std::vector<float> shownWeights_;
};

} // namespace engine
