/*
 * Drives the expression weights of a skinned face from an animator's state, with a blink on top.
 * Parse turns each state=expression entry, with an optional @seconds, into a rule. Update picks
 * the rule for the current state and time, then eases its expression towards 1 and the others
 * named in the rules towards 0. Lookups, matched rules and settled weights are kept between
 * frames, and each is dropped when what it was based on changes.
 */
#include "engine/anim/FaceExpressions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 0.16f;

// 0 open, 1 shut: a quick close and open at the start of every beat.
float BlinkAt(double clock, float every) {
    // Also turns blinking off for 0, negative and NaN beats, so the fmod below never divides by 0.
    if (!(every > kBlinkSeconds)) return 0.0f;
    const double into = std::fmod(clock, static_cast<double>(every));
    if (into >= kBlinkSeconds) return 0.0f;
    // A triangle over the blink: 0.04 seconds in gives 0.5, 0.08 gives 1, 0.12 gives 0.5 again.
    return 1.0f - std::abs(static_cast<float>(into) / kBlinkSeconds * 2.0f - 1.0f);
}

} // namespace

std::vector<std::string> FaceExpressions::Parse() {
    std::vector<std::string> problems;
    rules_.clear();
    // The matched rules are pointers into the list just cleared, so they must go with it; a null
    // animator makes the next Update match afresh.
    matchedAnimator_ = nullptr;
    matched_.clear();
    settledFace_ = nullptr;
    shown_.clear();
    for (const std::string& entry : states) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == entry.size()) {
            problems.push_back("states: \"" + entry + "\" is not state=expression");
            continue;
        }
        Rule rule;
        std::string head = entry.substr(0, equals);
        rule.expression = entry.substr(equals + 1);
        if (const auto at = head.find('@'); at != std::string::npos) {
            const std::string seconds = head.substr(at + 1);
            // strtod, not from_chars: the browser build's library has no floating-point from_chars.
            char* end = nullptr;
            const bool digitFirst = !seconds.empty() && (std::isdigit(static_cast<unsigned char>(seconds[0])) || seconds[0] == '.');
            rule.from = std::strtod(seconds.c_str(), &end);
            if (!digitFirst || end != seconds.c_str() + seconds.size() || !std::isfinite(rule.from) || rule.from < 0) {
                problems.push_back("states: \"" + entry + "\" has no time of 0 or more seconds after @");
                continue;
            }
            head.resize(at);
        }
        rule.state = head;
        rules_.push_back(rule);
        // Each expression is listed once, or Update would ease it several times a frame.
        if (std::find(shown_.begin(), shown_.end(), rule.expression) == shown_.end()) shown_.push_back(rule.expression);
    }
    return problems;
}

void FaceExpressions::Awake() {
    for (const std::string& problem : Parse()) Log::Warning(gameObject()->Path() + ": FaceExpressions: " + problem);
    // Characters that wake together would blink in step; each starts at a point of the beat its
    // name gives (the same on every platform, so a seeded frame repeats).
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 the same whether char is signed or not.
    for (const char c : gameObject()->name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A remainder of 250 with a beat of 4 seconds starts the clock at 1 second.
    blinkClock_ = static_cast<double>(hash % 1000u) / 1000.0 * static_cast<double>(std::max(blinkEvery, 0.0f));
}

void FaceExpressions::Update() {
    // The component pointers are looked up again only when the hierarchy's version changes.
    // Forgetting the settled face makes the weights get written again.
    if (lookupVersion_ != world().HierarchyVersion()) {
        face_ = gameObject()->GetComponent<SkinnedMeshRenderer>();
        ownAnimator_ = gameObject()->GetComponent<Animator>();
        lookupVersion_ = world().HierarchyVersion();
        settledFace_ = nullptr;
    }
    SkinnedMeshRenderer* face = face_;
    const Animator* source = animator ? animator.Get() : ownAnimator_;
    const std::string* wanted = nullptr;
    if (source) {
        if (source != matchedAnimator_ || source->CurrentState() != matchedState_) {
            matchedAnimator_ = source;
            matchedState_ = source->CurrentState();
            matched_.clear();
            for (const Rule& rule : rules_)
                if (rule.state == matchedState_) matched_.push_back(&rule);
        }
        // The last rule whose time has come wins, so a later moment of a state takes over.
        float latest = -1.0f;
        // The latest start already reached wins, and of equal starts the later entry. With rules
        // at 0 and 1.5, the first holds at 1 second and the second at 2.
        for (const Rule* rule : matched_)
            if (source->StateTime() >= rule->from && rule->from >= latest) {
                wanted = &rule->expression;
                latest = rule->from;
            }
    }
    if (!wanted) wanted_.clear();
    else if (wanted_ != *wanted) wanted_ = *wanted;
    blinkClock_ += Time::deltaTime;
    if (!face) return;
    // Once every expression has reached its target, easing again would write the same weights.
    if (face != settledFace_ || wanted_ != settledOn_) {
        // The fade is linear: with a fadeTime of 0.2 and a frame of 0.05 the step is 0.25, so a
        // full change takes four frames. A fadeTime of 0 or less jumps at once.
        const float step = fadeTime > 0.0f ? Time::deltaTime / fadeTime : 1.0f;
        bool settled = true;
        for (const std::string& expression : shown_) {
            const float target = expression == wanted_ ? 1.0f : 0.0f;
            const float now = face->Expression(expression);
            const float eased = now < target ? std::min(now + step, target) : std::max(now - step, target);
            face->SetExpression(expression, eased);
            // If the blink's expression is also in a rule, the face never counts as settled, since
            // the blink overwrites that weight each frame.
            settled = settled && eased == target && expression != blink;
        }
        settledFace_ = settled ? face : nullptr;
        settledOn_ = wanted_;
    }
    // Written after the easing so the blink has the last word on its expression.
    if (!blink.empty()) face->SetExpression(blink, BlinkAt(blinkClock_, blinkEvery));
}

} // namespace engine
