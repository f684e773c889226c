#include "engine/anim/SpringBones.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ProceduralRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Further than this in one frame the chain was moved, not walked: it starts again on its pose.
constexpr float kJump = 0.5f;
// A frame longer than this (a hitch, a return from the background) swings no more than it.
constexpr float kLongestFrame = 0.25f;

// The turn that takes unit vector a onto unit vector b.
glm::quat Between(const glm::vec3& a, const glm::vec3& b) {
    // Limited swings stay well short of a half turn, where this has no single answer.
    const glm::vec3 axis = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + glm::dot(a, b), axis.x, axis.y, axis.z));
}

// The direction of `wanted` kept within `limit` radians of the unit `posed`, and never nearer
// `inward` (a unit vector, or 0) than the pose is.
glm::vec3 Limit(const glm::vec3& posed, glm::vec3 wanted, float limit, const glm::vec3& inward) {
    const float length = glm::length(wanted);
    if (length < 1e-6f) return posed;
    wanted /= length;
    const float toward = glm::dot(wanted - posed, inward);
    if (toward > 0.0f) wanted = wanted - inward * toward;
    if (glm::length(wanted) < 1e-6f) return posed;
    wanted = glm::normalize(wanted);
    const float angle = std::acos(std::clamp(glm::dot(posed, wanted), -1.0f, 1.0f));
    if (angle <= limit) return wanted;
    glm::vec3 axis = glm::cross(posed, wanted);
    // Straight back against the pose: any side will do.
    if (glm::length(axis) < 1e-6f) axis = glm::cross(posed, std::abs(posed.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    return glm::angleAxis(limit, glm::normalize(axis)) * posed;
}

} // namespace

void SpringBones::Awake() {
    Bind();
    for (const std::string& problem : Problems()) Log::Error(gameObject()->Path() + ": SpringBones." + problem);
}

void SpringBones::Bind() {
    links_.clear();
    GameObject* bone = gameObject();
    std::vector<GameObject*> chain{bone};
    for (const std::string& name : bones) {
        bone = bone->FindChild(name);
        if (!bone) return;
        chain.push_back(bone);
    }
    for (size_t i = 0; i < chain.size(); ++i)
        links_.push_back({Handle<GameObject>(chain[i]), i + 1 < chain.size() ? chain[i + 1]->transform.localPosition : tip});
    for (GameObject* above = gameObject()->Parent(); above && !rig_; above = above->Parent())
        rig_ = above->GetComponent<ProceduralRig>();
}

std::vector<std::string> SpringBones::Problems() const {
    std::vector<std::string> problems;
    if (!gameObject()->Parent()) problems.push_back("a spring bone needs a parent to hang from");
    const GameObject* bone = gameObject();
    for (const std::string& name : bones) {
        bone = bone ? bone->FindChild(name) : nullptr;
        if (!bone) {
            problems.push_back("bones: no bone '" + name + "' after the one before it");
            break;
        }
    }
    return problems;
}

void SpringBones::Update() {
    if (CurrentRenderer()) Advance(Time::deltaTime);
}

void SpringBones::Advance(float seconds) {
    GameObject* parent = gameObject()->Parent();
    if (links_.empty() || !parent) return;
    if (ProceduralRig* rig = rig_.Get()) rig->Settle();
    const glm::vec3 root = glm::vec3(parent->transform.LocalToWorld() * glm::vec4(transform().localPosition, 1.0f));
    const bool jumped = glm::distance(root, lastRoot_) > kJump;
    lastRoot_ = root;
    if (reset_ || jumped || !(seconds >= 0.0f)) {
        reset_ = false;
        pending_ = 0.0f;
        Step(0.0f, true);
    } else {
        pending_ += std::min(seconds, kLongestFrame);
        for (; pending_ >= kStep; pending_ -= kStep) Step(kStep, false);
    }
    Apply();
}

void SpringBones::Step(float dt, bool settle) {
    const Transform& above = gameObject()->Parent()->transform;
    const glm::mat4 parentToWorld = above.LocalToWorld();
    const float scale = glm::length(glm::vec3(parentToWorld[0]));
    const glm::vec3 inwardWorld = glm::length(inward) > 0.0f ? glm::normalize(above.Rotation() * inward) : glm::vec3(0.0f);
    const float limitRadians = glm::radians(limit);
    glm::quat frame = above.Rotation(); // the world turn a bone has unturned on its parent
    glm::vec3 pivot = glm::vec3(parentToWorld * glm::vec4(transform().localPosition, 1.0f));
    for (Link& link : links_) {
        const glm::vec3 arm = frame * (scale * link.length);
        const float reach = glm::length(arm);
        const glm::vec3 posed = pivot + arm;
        const glm::vec3 from = link.tip;
        if (settle) {
            link.tip = posed;
            link.velocity = glm::vec3(0.0f);
        } else {
            link.velocity += (stiffness * (posed - link.tip) - damping * link.velocity) * dt;
            link.tip += link.velocity * dt;
        }
        const glm::vec3 posedDir = arm / std::max(reach, 1e-6f);
        const glm::vec3 dir = Limit(posedDir, link.tip - pivot, limitRadians, inwardWorld);
        link.tip = pivot + dir * reach;
        if (!settle) link.velocity = (link.tip - from) / dt;
        const glm::quat turned = Between(posedDir, dir) * frame;
        link.turn = glm::inverse(frame) * turned; // on its parent
        frame = turned;
        pivot = link.tip;
    }
}

void SpringBones::Apply() {
    for (const Link& link : links_)
        if (GameObject* bone = link.bone.Get()) bone->transform.localRotation = glm::normalize(link.turn);
}

} // namespace engine
