#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;
class SkinnedMeshRenderer;

// Sets the expressions of the skinned model on this object from the Animator's state, easing
// from one to the next, and blinks on a steady beat of its own (so no random draw is spent on
// it and a seeded run plays the same).
//
// Data:
//   "states": ["walk=smile", "proposal=surprise", "proposal@1.5=joy"]
//             the expression a state shows, from `@seconds` into the state on (default 0);
//             a state not listed is neutral
//   "blink":  the expression that closes the eyes ("" never blinks)
//   "blinkEvery", "fadeTime": seconds
// Broken entries are logged at wake-up and skipped.
class FaceExpressions : public Component {
public:
    ENGINE_COMPONENT(FaceExpressions)

    Handle<Animator> animator; // null: the one on this object
    std::vector<std::string> states;
    std::string blink = "blink";
    float blinkEvery = 3.7f;
    float fadeTime = 0.25f;

    void Reflect(FieldVisitor& v) override {
        v.Field("animator", animator);
        v.Field("states", states);
        v.Field("blink", blink);
        v.Field("blinkEvery", blinkEvery);
        v.Field("fadeTime", fadeTime);
    }

    void Awake() override;
    void Update() override;

    // The expression the state shows now ("" for neutral).
    const std::string& Wanted() const { return wanted_; }

private:
    struct Rule {
        std::string state;
        float from = 0.0f;
        std::string expression;
    };
    // Reads the rules; returns what is wrong with them.
    std::vector<std::string> Parse();

    std::vector<Rule> rules_;
    // The rules of one animator's state, found again when the state or the animator changes.
    const Animator* matchedAnimator_ = nullptr;
    std::string matchedState_;
    std::vector<const Rule*> matched_;
    std::vector<std::string> shown_; // every expression a rule names, eased each frame
    std::string wanted_;
    double blinkClock_ = 0.0;
    // The components on this object, looked up again only when the hierarchy changes.
    SkinnedMeshRenderer* face_ = nullptr;
    const Animator* ownAnimator_ = nullptr;
    std::uint64_t lookupVersion_ = UINT64_MAX;
    // The face whose expressions rest at their targets for settledOn_, or null while they ease.
    const SkinnedMeshRenderer* settledFace_ = nullptr;
    std::string settledOn_;
};

} // namespace engine
