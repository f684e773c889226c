/*
 * Runs a state machine written as text: lists of states, clip lengths and transition lines.
 * Rebuild parses the lines into compiled transitions and sorts them into one list per state, so
 * Update only walks the list of the current state and takes the first transition that holds. Every
 * change of state goes through Enter, which sets the name, index, clip length and time together.
 * Bools live in numbered slots that the compiled transitions refer to, while triggers are a set of
 * names that a taken transition uses up.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::string_view kAnyState = "Any";

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

} // namespace

void Animator::Awake() { Rebuild(); }

// Compiled transitions and the lists hold state indices, and the clip length is cached, so an edit
// to the text lists takes full effect only after this runs. A line that does not parse is logged
// and left out; the others still work.
void Animator::Rebuild() {
    compiled_.clear();
    for (size_t i = 0; i < transitions.size(); ++i) {
        Transition t;
        std::string problem;
        if (Parse(transitions[i], t, problem)) {
            t.fromAny = t.from == kAnyState;
            t.fromState = StateIndex(t.from);
            t.toState = StateIndex(t.to);
            // Resolving the slot here creates it as false when the bool was never set, so Holds
            // can index without a lookup.
            if (t.condition == Condition::BoolTrue || t.condition == Condition::BoolFalse) t.flag = BoolSlot(t.param);
            compiled_.push_back(std::move(t));
        } else {
            Log::Error(gameObject()->Path() + ": Animator.transitions[" + std::to_string(i) + "] '" + transitions[i] +
                       "': " + problem);
        }
    }
    // One list per state and a last one for a current state that is not in the list. With three
    // states there are four lists, and list 3 gets only the 'Any' transitions. Filling them in
    // order of the text makes the earlier line win.
    leaving_.assign(states.size() + 1, {});
    for (size_t i = 0; i < compiled_.size(); ++i)
        for (size_t state = 0; state < leaving_.size(); ++state)
            if (compiled_[i].fromAny || compiled_[i].fromState == static_cast<int>(state)) leaving_[state].push_back(i);
    // The state keeps its time; its place in the lists and its clip length may have changed.
    if (HasState(current_)) Enter(std::string(current_), stateTime_);
    else Enter(states.empty() ? std::string() : states.front(), 0.0f);
}

std::vector<std::string> Animator::Problems() const {
    std::vector<std::string> problems;
    if (states.empty()) problems.push_back("states: needs at least the entry state");
    // Written as a negated test so that NaN is reported too.
    for (size_t i = 0; i < clipLengths.size(); ++i)
        if (!(clipLengths[i] > 0.0f)) problems.push_back("clipLengths[" + std::to_string(i) + "]: must be above 0");
    for (size_t i = 0; i < transitions.size(); ++i) {
        Transition t;
        std::string problem;
        if (!Parse(transitions[i], t, problem))
            problems.push_back("transitions[" + std::to_string(i) + "] '" + transitions[i] + "': " + problem);
    }
    if (layers.empty()) problems.push_back("layers: needs the base layer");
    return problems;
}

// On failure the output may be half filled, so callers use it only when this returns true. The
// line splits at white space: 'Run -> Jump on leap' gives five words, with the kind of condition
// in the fourth and the parameter in the fifth.
bool Animator::Parse(const std::string& text, Transition& out, std::string& problem) const {
    const std::vector<std::string> w = Words(text);
    const bool shapeOk = (w.size() == 3 || w.size() == 5) && w[1] == "->" && (w.size() == 3 || w[3] == "if" || w[3] == "on");
    if (!shapeOk) {
        problem = "expected 'from -> to', 'from -> to if [!]bool' or 'from -> to on trigger'";
        return false;
    }
    out.from = w[0];
    out.to = w[2];
    if (out.from != kAnyState && !HasState(out.from)) {
        problem = "no state '" + out.from + "'";
        return false;
    }
    if (!HasState(out.to)) {
        problem = "no state '" + out.to + "'";
        return false;
    }
    // Without a condition the transition waits for the clip to end.
    if (w.size() == 3) {
        if (out.from == kAnyState) {
            problem = "an 'Any' transition needs a condition";
            return false;
        }
        out.condition = Condition::ClipEnd;
        return true;
    }
    std::string param = w[4];
    if (w[3] == "on") {
        out.condition = Condition::Trigger;
    } else if (param.starts_with('!')) {
        out.condition = Condition::BoolFalse;
        param.erase(0, 1);
    } else {
        out.condition = Condition::BoolTrue;
    }
    // Words yields no empty word, so only a lone '!' ends up here with nothing left.
    if (param.empty()) {
        problem = "the parameter has no name";
        return false;
    }
    out.param = std::move(param);
    return true;
}

// Takes at most one transition per call, so a chain of transitions that all hold needs one update
// for each step.
void Animator::Update() {
    stateTime_ += Time::deltaTime;
    if (leaving_.empty()) return;
    const size_t none = leaving_.size() - 1;
    // An index of -1, or one beyond the lists built last, falls back to the final list instead of
    // reading out of range.
    const size_t from = currentState_ >= 0 && static_cast<size_t>(currentState_) < none ? static_cast<size_t>(currentState_) : none;
    for (const size_t index : leaving_[from]) {
        const Transition& t = compiled_[index];
        if (!Holds(t)) continue;
        // A trigger is used up only by the transition it fires. Until then it stays set, across
        // changes of state, unless ResetTrigger removes it.
        if (t.condition == Condition::Trigger) triggers_.erase(t.param);
        Enter(t.to, 0.0f);
        return;
    }
}

// An 'Any' transition on a bool does not hold in its own target state; otherwise a bool that stays
// true would enter that state again on each update and keep its time at 0. Triggers need no such
// guard since they are used up, so they can restart the current state.
bool Animator::Holds(const Transition& t) const {
    switch (t.condition) {
    case Condition::ClipEnd: return NormalizedTime() >= 1.0f;
    case Condition::BoolTrue: return boolValues_[t.flag] && !(t.fromAny && t.toState == currentState_);
    case Condition::BoolFalse: return !boolValues_[t.flag] && !(t.fromAny && t.toState == currentState_);
    case Condition::Trigger: return !triggers_.empty() && IsTriggerSet(t.param);
    }
    return false;
}

void Animator::Enter(const std::string& state, float stateTime) {
    current_ = state;
    currentState_ = StateIndex(state);
    // Cached so NormalizedTime divides without a search. ClipLength returns only values above 0,
    // so the division is always defined.
    currentClip_ = ClipLength(state);
    stateTime_ = stateTime;
}

bool Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Log::Warning(gameObject()->Path() + ": Animator has no state '" + state + "'");
        return false;
    }
    Enter(state, 0.0f);
    return true;
}

// Slots are handed out in order of first use and not removed here, so an index kept in a compiled
// transition stays valid.
size_t Animator::BoolSlot(const std::string& name) {
    const auto [it, added] = boolSlots_.try_emplace(name, boolValues_.size());
    if (added) boolValues_.push_back(0);
    return it->second;
}

void Animator::SetBool(const std::string& name, bool value) { boolValues_[BoolSlot(name)] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = boolSlots_.find(name);
    return it != boolSlots_.end() && boolValues_[it->second];
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

int Animator::GetLayerIndex(std::string_view name) const {
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// Weights not given yet are filled in first: 1 for the base layer, 0 for the rest. With three
// layers and no weights, setting layer 2 to 0.5 leaves 1, 0, 0.5.
void Animator::SetLayerWeight(int index, float weight) {
    assert(index >= 0 && index < static_cast<int>(layers.size()));
    while (layerWeights.size() < layers.size()) layerWeights.push_back(layerWeights.empty() ? 1.0f : 0.0f);
    layerWeights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(std::string_view state) const {
    return !state.empty() && std::find(states.begin(), states.end(), state) != states.end();
}

int Animator::StateIndex(std::string_view state) const {
    auto it = std::find(states.begin(), states.end(), state);
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

float Animator::ClipLength(std::string_view state) const {
    auto it = std::find(states.begin(), states.end(), state);
    const size_t index = static_cast<size_t>(it - states.begin());
    if (index < clipLengths.size() && clipLengths[index] > 0.0f) return clipLengths[index];
    return 1.0f;
}

bool Animator::IsLooping(std::string_view state) const { return std::find(oneShot.begin(), oneShot.end(), state) == oneShot.end(); }

float Animator::NormalizedTime() const { return stateTime_ / currentClip_; }

// For a clip of 2 seconds at 5 seconds the normalized time is 2.5: a looping state gives 0.5, a
// one-shot state holds at 1.
float Animator::ClipPhase() const {
    const float t = NormalizedTime();
    return IsLooping(current_) ? t - std::floor(t) : std::min(t, 1.0f);
}

} // namespace engine
