/*
 * Reads one track from JSON, as either a list of pose keys or a list of active spans, and throws a
 * ContentError naming the entry when a rule is broken. FromJson finds the kind and target, then
 * hands over to ReadKeys for transform and camera tracks or ReadSpans for activation. The checks
 * matter at play time: the director poses from the keys without testing again for an empty list,
 * time order or matching channels.
 */
#include "engine/anim/TimelineTrack.h"

#include <cfloat>
#include <cmath>

namespace engine {
namespace {

[[noreturn]] void Fail(const AssetSource& source, const std::string& entry, const std::string& rule) {
    throw ContentError(source.file, entry, rule);
}

float Time(const nlohmann::json& j, const AssetSource& source, const std::string& entry, float duration) {
    if (!j.is_number()) Fail(source, entry, "expected a number");
    const double t = j.get<double>();
    if (t < 0.0 || t > duration) Fail(source, entry, "must lie within 0 and the duration");
    return static_cast<float>(t);
}

// An absent channel gives nullopt, which is not an error here; ReadKeys refuses a key that has
// neither channel.
std::optional<glm::vec3> Vec3(const nlohmann::json& key, const AssetSource& source, const std::string& entry, const char* name) {
    if (!key.contains(name)) return std::nullopt;
    const auto& v = key.at(name);
    // The bound is on the float range, because the values are narrowed below: 1e39 is a valid
    // number in JSON and fits a double, but not a float.
    auto finite = [](const nlohmann::json& n) { return n.is_number() && std::abs(n.get<double>()) <= FLT_MAX; };
    if (!v.is_array() || v.size() != 3 || !finite(v[0]) || !finite(v[1]) || !finite(v[2]))
        Fail(source, entry + "." + name, "expected three numbers");
    return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

void ReadKeys(TimelineTrack& track, const nlohmann::json& json, const AssetSource& source, const std::string& entry, float duration) {
    if (!json.contains("keys") || !json.at("keys").is_array() || json.at("keys").empty())
        Fail(source, entry + ".keys", "expected an array of at least one key");
    const auto& keys = json.at("keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = entry + ".keys[" + std::to_string(i) + "]";
        if (!keys[i].is_object()) Fail(source, at, "expected an object");
        TimelineKey key;
        // A missing time is passed on as a JSON null, so Time rejects it with the same message as
        // a value of the wrong type.
        key.time = Time(keys[i].value("time", nlohmann::json()), source, at + ".time", duration);
        key.position = Vec3(keys[i], source, at, "position");
        key.rotation = Vec3(keys[i], source, at, "rotation");
        if (keys[i].contains("cut")) {
            if (!keys[i].at("cut").is_boolean()) Fail(source, at + ".cut", "expected true or false");
            key.cut = keys[i].at("cut").get<bool>();
        }
        if (!key.position && !key.rotation) Fail(source, at, "keys a position, a rotation or both");
        if (!track.keys.empty()) {
            const TimelineKey& before = track.keys.back();
            // Equal times pass. Two keys at 2 make an instant change, since the director takes the
            // later one from that time on.
            if (key.time < before.time) Fail(source, at + ".time", "keys must be in time order");
            // Comparing with the previous key is enough, as each key then matches the first by the
            // chain. A key with position alone after one with both is refused, because blending
            // reads the next key's channels without a test.
            if (key.position.has_value() != before.position.has_value() || key.rotation.has_value() != before.rotation.has_value())
                Fail(source, at, "every key of a track keys the same channels");
        }
        track.keys.push_back(key);
    }
}

void ReadSpans(TimelineTrack& track, const nlohmann::json& json, const AssetSource& source, const std::string& entry, float duration) {
    if (!json.contains("active") || !json.at("active").is_array())
        Fail(source, entry + ".active", "expected an array of [start, end] spans");
    const auto& spans = json.at("active");
    // An empty list is accepted and keeps the object inactive for the whole play. Spans may
    // overlap or come in any order, since the director asks only whether some span holds the time.
    for (size_t i = 0; i < spans.size(); ++i) {
        const std::string at = entry + ".active[" + std::to_string(i) + "]";
        if (!spans[i].is_array() || spans[i].size() != 2) Fail(source, at, "expected [start, end]");
        const float start = Time(spans[i][0], source, at, duration);
        const float end = Time(spans[i][1], source, at, duration);
        // Equal ends are refused as well: [2, 2] would contain no time at all.
        if (end <= start) Fail(source, at, "a span ends after it starts");
        track.spans.emplace_back(start, end);
    }
    if (json.contains("revert")) {
        if (!json.at("revert").is_boolean()) Fail(source, entry + ".revert", "expected true or false");
        track.revert = json.at("revert").get<bool>();
    }
}

} // namespace

TimelineTrack TimelineTrack::FromJson(const nlohmann::json& json, const AssetSource& source, const std::string& entry,
                                      float duration) {
    if (!json.is_object()) Fail(source, entry, "expected an object");
    static constexpr std::pair<const char*, Kind> kKinds[] = {
        {"transform", Kind::Transform}, {"camera", Kind::Camera}, {"activation", Kind::Activation}};
    TimelineTrack track;
    int kinds = 0;
    // The loop goes through all the words and does not stop at the first match, so that a track
    // naming both transform and camera counts 2 and is refused below.
    for (const auto& [word, kind] : kKinds) {
        if (!json.contains(word)) continue;
        ++kinds;
        track.kind = kind;
        const auto& target = json.at(word);
        // A lone "@" is refused because it would leave an empty binding name once the director
        // strips the sign.
        if (!target.is_string() || target.get<std::string>().empty() || target.get<std::string>() == "@")
            Fail(source, entry + "." + word, "expected the target's path or @binding");
        track.target = target.get<std::string>();
    }
    if (kinds != 1) Fail(source, entry, "needs exactly one of transform, camera, activation");
    // Runs only after the count is known to be one, so kind and target come from the same word.
    if (track.kind == Kind::Activation) ReadSpans(track, json, source, entry, duration);
    else ReadKeys(track, json, source, entry, duration);
    return track;
}

} // namespace engine
