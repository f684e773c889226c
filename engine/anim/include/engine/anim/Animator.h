#pragma once
#include <cassert>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Parameters, layers and a small state machine of procedural clips. A renderer poses the
// skeleton from CurrentState(), NormalizedTime() and the layer weights; nothing here draws.
//
// Data (reflected fields, so scene and prefab files set them):
//   "states":       ["idle", "walk", "show", ...]  clip names; the first is the entry state
//   "clipLengths":  [1.0, 0.8, ...]                seconds, parallel to states (missing: 1 s)
//   "oneShot":      ["show", "defeat"]             clips that play once and hold; the rest loop
//   "transitions":  one string each, checked in list order, at most one taken per frame:
//       "idle -> walk if walking"     while bool "walking" is true
//       "walk -> idle if !walking"    while bool "walking" is false
//       "Any -> falling on fall"      when trigger "fall" is set; taking it consumes the trigger
//       "show -> idle"                once the clip of "show" has played through
//     "Any" matches every state. A bool "Any" transition is skipped when its target is already
//     the current state (it would restart it every frame); a trigger "Any" transition restarts it.
//   "layers":       ["Base Layer", "Arms"]         layer 0 is the base layer
//   "layerWeights": [1, 0]                         parallel to layers (missing: base 1, others 0)
// Other layers run no states of their own: they name overlay poses blended by weight.
//
// A trigger stays set until a transition consumes it (or ResetTrigger). Bools and triggers need
// no declaration; an unset bool reads false. Broken transitions are logged with the object and
// skipped; Problems() lists them for content checks.
class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator)

    std::vector<std::string> states{"idle"};
    std::vector<float> clipLengths;
    std::vector<std::string> oneShot;
    std::vector<std::string> transitions;
    std::vector<std::string> layers{"Base Layer"};
    std::vector<float> layerWeights;

    void Reflect(FieldVisitor& v) override {
        v.Field("states", states);
        v.Field("clipLengths", clipLengths);
        v.Field("oneShot", oneShot);
        v.Field("transitions", transitions);
        v.Field("layers", layers);
        v.Field("layerWeights", layerWeights);
    }

    void Awake() override;
    void Update() override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // -1 when no layer has the name.
    int GetLayerIndex(std::string_view name) const;
    // Clamped to [0, 1]; asserts the index is a layer.
    void SetLayerWeight(int index, float weight);
    float GetLayerWeight(int index) const {
        assert(index >= 0 && index < static_cast<int>(layers.size()));
        if (static_cast<size_t>(index) < layerWeights.size()) return layerWeights[static_cast<size_t>(index)];
        return index == 0 ? 1.0f : 0.0f;
    }

    const std::string& CurrentState() const { return current_; }
    // Seconds since the current state was entered.
    float StateTime() const { return stateTime_; }
    // StateTime over the clip length, not wrapped: 2.5 is halfway through the third loop.
    float NormalizedTime() const;
    // Where the clip stands in [0, 1]: wrapped for looping clips, held at 1 for one-shots.
    float ClipPhase() const;
    bool IsLooping(std::string_view state) const;

    // Jumps to a state from its start, outside the transitions; false (and a warning) when
    // there is no such state.
    bool Play(const std::string& state);

    // Rebuilds the state machine from the fields; Awake does it, call again after changing them.
    void Rebuild();
    // One message per broken transition or state list entry ("transitions[2] 'a -> b': ...").
    std::vector<std::string> Problems() const;

private:
    enum class Condition { ClipEnd, BoolTrue, BoolFalse, Trigger };
    struct Transition {
        std::string from; // "Any" for every state
        std::string to;
        Condition condition = Condition::ClipEnd;
        std::string param;
        bool fromAny = false;
        size_t flag = 0;                  // a bool condition's slot in boolValues_
        int fromState = -1, toState = -1; // in states, so a frame compares no names
    };

    bool HasState(std::string_view state) const;
    int StateIndex(std::string_view state) const; // -1 for none
    float ClipLength(std::string_view state) const;
    // The parsed transition, or the rule it breaks.
    bool Parse(const std::string& text, Transition& out, std::string& problem) const;
    bool Holds(const Transition& t) const;
    void Enter(const std::string& state, float stateTime);

    std::vector<Transition> compiled_;
    // By state, the transitions that may leave it (its own and the "Any" ones, in list order);
    // the last entry is for no state. A frame looks at those alone.
    std::vector<std::vector<size_t>> leaving_;
    // The slot of a bool, made (false) on first mention: transitions read their bools by slot,
    // so a frame compares no names.
    size_t BoolSlot(const std::string& name);

    std::map<std::string, size_t, std::less<>> boolSlots_;
    std::vector<char> boolValues_;
    std::set<std::string, std::less<>> triggers_;
    std::string current_;
    int currentState_ = -1;
    float currentClip_ = 1.0f; // ClipLength(current_)
    float stateTime_ = 0.0f;
};

} // namespace engine
