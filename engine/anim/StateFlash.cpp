/*
 * While the watched Animator is in one named state, this pulses the colour of matching renderers
 * on a beat and switches a set of child objects on and off at random. Update compares the state
 * each frame and calls Begin on entry and End on leaving. Begin records colours and active flags,
 * each frame's tint is mixed from those records, and End puts them back, as it also does when the
 * component is disabled mid-flash.
 */
#include "engine/anim/StateFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// A repeatable scatter in [0, 1) for strobe i at beat n.
float Scatter(size_t i, long long n) {
    const double x = std::sin(static_cast<double>(i) * 12.9898 + static_cast<double>(n) * 78.233) * 43758.5453;
    return static_cast<float>(x - std::floor(x));
}

} // namespace

void StateFlash::Update() {
    Animator* source = animator ? animator.Get() : gameObject()->GetComponent<Animator>();
    const bool wanted = source && source->CurrentState() == state;
    if (wanted && !on_) Begin();
    if (!wanted && on_) End();
    if (!on_) return;
    clock_ += Time::deltaTime;
    // The fraction of beats is the place within the beat: at rate 2 and clock 0.75, beats is 1.5
    // and pulse is 0.5 cubed, 0.125.
    const double beats = clock_ * rate;
    // A sharp rise and a quick fade on every beat.
    const float pulse = static_cast<float>(std::pow(1.0 - (beats - std::floor(beats)), 3.0));
    for (Lit& l : lit_)
        if (MeshRenderer* r = l.renderer.Get()) r->color = glm::mix(l.color, flashColor, pulse);
    // Whole beats feed Scatter, so a strobe holds its state for a full beat.
    const long long beat = static_cast<long long>(beats);
    for (size_t i = 0; i < strobe_.size(); ++i)
        if (GameObject* o = strobe_[i].object.Get()) o->SetActive(Scatter(i, beat) > 0.55f);
}

void StateFlash::OnDisable() {
    if (on_) End();
}

void StateFlash::Begin() {
    on_ = true;
    clock_ = 0.0;
    lit_.clear();
    strobe_.clear();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>())
        if (std::find(materials.begin(), materials.end(), r->material.Name()) != materials.end())
            lit_.push_back({Handle<MeshRenderer>(r), r->color});
    if (GameObject* parent = strobes.Get())
        for (const auto& child : parent->Children()) strobe_.push_back({Handle<GameObject>(child), child->ActiveSelf()});
}

void StateFlash::End() {
    on_ = false;
    for (Lit& l : lit_)
        if (MeshRenderer* r = l.renderer.Get()) r->color = l.color;
    for (Strobe& s : strobe_)
        if (GameObject* o = s.object.Get()) o->SetActive(s.active);
    lit_.clear();
    strobe_.clear();
}

} // namespace engine
