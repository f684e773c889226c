/*
 * Drives a skeleton's bones from code: Awake binds them by name, and each Update reads the
 * Animator's state, phase and layer weights, steps the clocks and fades, and marks a pose as due.
 * Settle composes that pose and writes it to the bones, at once when there is a renderer,
 * otherwise when another caller asks for it. Compose lays the holds over the clip and fades from
 * the pose kept at the last state change. Update does nothing until Bind has found every bone and
 * the object has an Animator.
 */
#include "engine/anim/ProceduralRig.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/RigLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The right-hand side of "key=value" among entries, or "" when no entry has the key.
std::string Lookup(const std::vector<std::string>& pairs, const std::string& key) {
    for (const std::string& entry : pairs) {
        const size_t eq = entry.find('=');
        // The compare spans all the text before the first '=', so the key "walk" does not match
        // "walking=run". The first match wins, and the value may itself hold a '='.
        if (eq != std::string::npos && entry.compare(0, eq, key) == 0) return entry.substr(eq + 1);
    }
    return {};
}

} // namespace

void ProceduralRig::Awake() {
    Bind();
    for (const std::string& problem : Problems()) Log::Error(gameObject()->Path() + ": ProceduralRig." + problem);
}

// The bones must stand at rest here, because their local positions become the shape's rest
// offsets. One missing bone leaves bound_ false, which keeps Update from posing a partial
// skeleton.
void ProceduralRig::Bind() {
    bound_ = false;
    bonesVersion_ = UINT64_MAX;
    GameObject* root = gameObject()->FindChild(skeleton);
    if (!root) return;
    for (int i = 0; i < kBoneCount; ++i) {
        GameObject* bone = root->FindInDescendants(BoneName(static_cast<Bone>(i)));
        if (!bone) return;
        bones_[i] = Handle<GameObject>(bone);
        shape_.rest[i] = bone->transform.localPosition;
    }
    bound_ = true;
}

// Searches afresh instead of relying on Bind, which stops at the first missing bone, so that every
// missing bone is named at once.
std::vector<std::string> ProceduralRig::Problems() const {
    std::vector<std::string> problems;
    GameObject* root = gameObject()->FindChild(skeleton);
    if (!root) problems.push_back("skeleton: no child named '" + skeleton + "'");
    for (int i = 0; root && i < kBoneCount; ++i)
        if (!root->FindInDescendants(BoneName(static_cast<Bone>(i))))
            problems.push_back("skeleton: no bone '" + std::string(BoneName(static_cast<Bone>(i))) + "' under " + root->Path());
    for (size_t i = 0; i < clips.size(); ++i) {
        const size_t eq = clips[i].find('=');
        if (eq == std::string::npos || !FindClip(clips[i].substr(eq + 1)))
            problems.push_back("clips[" + std::to_string(i) + "] '" + clips[i] + "': expected 'state=clip' naming a clip");
    }
    for (size_t i = 0; i < layerHolds.size(); ++i) {
        const size_t eq = layerHolds[i].find('=');
        if (eq == std::string::npos || !FindHold(layerHolds[i].substr(eq + 1)))
            problems.push_back("layerHolds[" + std::to_string(i) + "] '" + layerHolds[i] + "': expected 'layer=hold' naming a hold");
    }
    if (const Animator* animator = gameObject()->GetComponent<Animator>()) {
        for (const std::string& state : animator->states)
            if (!FindClip(ClipOf(state))) problems.push_back("clips: no clip for the animator state '" + state + "'");
    } else {
        problems.push_back("needs an Animator on the same object");
    }
    return problems;
}

// A state without an entry plays the clip of its own name, so only states named differently need
// one.
std::string ProceduralRig::ClipOf(const std::string& state) const {
    std::string clip = Lookup(clips, state);
    return clip.empty() ? state : clip;
}

std::string ProceduralRig::HoldOf(const std::string& layer) const { return Lookup(layerHolds, layer); }

// Ground per cycle: the speed times the state's clip length, so planted feet keep pace with it.
float ProceduralRig::Stride() const {
    // The clip's name decides, not the state's: with "stroll=walk", a walkSpeed of 1.5 and a
    // length of 1.2 give 1.8 per cycle. Other clips get 0.
    const float speed = clipName_ == "walk" ? walkSpeed : clipName_ == "run" ? runSpeed : 0.0f;
    return speed * stateLength_;
}

void ProceduralRig::EnterState(const Animator& animator) {
    entered_ = true;
    state_ = animator.CurrentState();
    clipName_ = ClipOf(state_);
    clip_ = FindClip(clipName_);
    // Only the function falls back to idle; clipName_ keeps the name that was asked for.
    if (!clip_) clip_ = FindClip("idle");
    const auto state = std::find(animator.states.begin(), animator.states.end(), state_);
    const size_t index = static_cast<size_t>(state - animator.states.begin());
    stateLength_ = index < animator.clipLengths.size() ? animator.clipLengths[index] : 1.0f;
}

void ProceduralRig::StepLayers(const Animator& animator) {
    // Holds are looked up again only when the number of layers changes, which keeps string
    // searches out of ordinary frames.
    if (holds_.size() != animator.layers.size()) {
        holds_.clear();
        for (const std::string& layer : animator.layers) holds_.push_back(FindHold(HoldOf(layer)));
    }
    shownWeights_.resize(animator.layers.size(), 0.0f);
    // The weight change allowed this frame: 0.05 s with a blendTime of 0.2 gives 0.25, so a full
    // fade takes four frames. A blendTime of 0 jumps at once.
    const float step = blendTime > 0.0f ? Time::deltaTime / blendTime : 1.0f;
    for (size_t i = 1; i < shownWeights_.size(); ++i) {
        float& shown = shownWeights_[i];
        const float wanted = animator.GetLayerWeight(static_cast<int>(i));
        shown = shown < wanted ? std::min(wanted, shown + step) : std::max(wanted, shown - step);
    }
}

// Changes no member, so Update can still rebuild the previous frame's pose before it steps
// anything.
RigPose ProceduralRig::Compose() const {
    PoseBuilder base(shape_);
    if (clip_) clip_(base, clipTime_);
    for (size_t i = 1; i < shownWeights_.size(); ++i) {
        const float shown = shownWeights_[i];
        const Hold hold = holds_[i];
        if (!hold || shown <= 0.0f) continue;
        // Each hold starts from the result of the layers before it, so a later layer at full
        // weight wins wherever both turn the same bone.
        PoseBuilder held(shape_, base.pose);
        hold(held, holdClock_);
        base.pose = Blend(base.pose, held.pose, shown);
    }
    return fade_ < 1.0f ? Blend(from_, base.pose, fade_) : base.pose;
}

void ProceduralRig::Update() {
    if (!animator_) animator_ = gameObject()->GetComponent<Animator>();
    const Animator* animator = animator_.Get();
    if (!bound_ || !animator) return;
    if (!entered_ || animator->CurrentState() != state_) {
        // The last frame's pose, from what that frame stepped: nothing below has moved on yet.
        from_ = Pose();
        sinceChange_ = 0.0f;
        EnterState(*animator);
    }
    holdClock_ += Time::deltaTime;
    sinceChange_ += Time::deltaTime;
    clipTime_ = {animator->ClipPhase(), animator->StateTime(), Stride()};
    StepLayers(*animator);
    // The comparison also guards the division: with a blendTime of 0 it fails and fade_ is 1.
    fade_ = stepped_ && sinceChange_ < blendTime ? sinceChange_ / blendTime : 1.0f;
    stepped_ = true;
    due_ = true;
    if (CurrentRenderer()) Settle();
}

// Clearing due_ makes repeated calls in one frame compose only once, so code that needs the bones
// posed, such as SpringBones, can call this first.
void ProceduralRig::Settle() {
    if (!due_) return;
    due_ = false;
    pose_ = Compose();
    Apply(pose_);
}

void ProceduralRig::Apply(const RigPose& pose) {
    // Handles are resolved again only after the hierarchy has changed; Bind's UINT64_MAX forces
    // this on the first pass.
    if (bonesVersion_ != world().HierarchyVersion()) {
        for (int i = 0; i < kBoneCount; ++i) liveBones_[i] = bones_[i].Get();
        bonesVersion_ = world().HierarchyVersion();
    }
    for (int i = 0; i < kBoneCount; ++i) {
        GameObject* bone = liveBones_[i];
        if (!bone) return;
        bone->transform.localRotation = pose.rotation[i];
    }
    // Index 0 is the hips, the one bone that also moves; the others keep their rest offsets.
    liveBones_[0]->transform.localPosition = pose.hips;
}

} // namespace engine
