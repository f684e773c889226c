/*
 * Builds a timeline from parsed JSON, throwing a ContentError that names the file and entry at the
 * first broken rule. FromJson reads the duration first, because the times in markers and tracks
 * are checked against it. Markers and onStop cues share ReadMarker, while tracks are read by
 * TimelineTrack. The markers are sorted last, into the order the director plays them.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>

#include "engine/assets/ContentLimits.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const AssetSource& source, const std::string& entry, const std::string& rule) {
    throw ContentError(source.file, entry, rule);
}

// An absent key gives an empty string and a present but empty one throws, so callers can take
// empty to mean the key was not given.
std::string StringMember(const nlohmann::json& marker, const AssetSource& source, const std::string& entry, const char* key) {
    if (!marker.contains(key)) return {};
    if (!marker.at(key).is_string() || marker.at(key).get<std::string>().empty())
        Fail(source, entry + "." + key, "expected a non-empty string");
    return marker.at(key).get<std::string>();
}

// A negative duration reads a cue without a time (onStop).
TimelineMarker ReadMarker(const nlohmann::json& m, const AssetSource& source, const std::string& entry, float duration) {
    if (!m.is_object()) Fail(source, entry, "expected an object");
    TimelineMarker marker;
    if (duration >= 0.0f) {
        if (!m.contains("time") || !m.at("time").is_number()) Fail(source, entry + ".time", "expected a number");
        const double time = m.at("time").get<double>();
        if (time < 0.0 || time > duration) Fail(source, entry + ".time", "must lie within 0 and the duration");
        marker.time = static_cast<float>(time);
    }

    const std::string signal = StringMember(m, source, entry, "signal");
    const std::string setBool = StringMember(m, source, entry, "setBool");
    const std::string setTrigger = StringMember(m, source, entry, "setTrigger");
    // Each test adds 0 or 1, so this counts the cue kinds named: a marker with both signal and
    // setBool gives 2 and is refused, as is one with none.
    const int kinds = !signal.empty() + !setBool.empty() + !setTrigger.empty();
    if (kinds != 1) Fail(source, entry, "needs exactly one of signal, setBool, setTrigger");

    if (!signal.empty()) {
        marker.kind = TimelineMarker::Kind::Signal;
        marker.name = signal;
        return marker;
    }
    // Exactly one name is set and it is not the signal, so an empty setBool can only mean
    // setTrigger.
    marker.kind = setBool.empty() ? TimelineMarker::Kind::SetTrigger : TimelineMarker::Kind::SetBool;
    marker.name = setBool.empty() ? setTrigger : setBool;
    marker.path = StringMember(m, source, entry, "path");
    if (marker.path.empty()) Fail(source, entry + ".path", "an animator cue needs the object's path");
    if (marker.kind == TimelineMarker::Kind::SetBool) {
        if (!m.contains("value") || !m.at("value").is_boolean()) Fail(source, entry + ".value", "expected true or false");
        marker.value = m.at("value").get<bool>();
    }
    return marker;
}

} // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& json, const AssetSource& source) {
    if (!json.is_object()) Fail(source, "(file)", "expected an object");
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = source.name;
    // The type test must come before the get calls, which throw a JSON error of their own on a
    // string. Zero is an accepted duration.
    if (!json.contains("duration") || !json.at("duration").is_number() || json.at("duration").get<double>() < 0.0 ||
        json.at("duration").get<double>() > limits::kTimelineSeconds)
        Fail(source, "duration",
             "expected a number of seconds from 0 to " + std::to_string(static_cast<int>(limits::kTimelineSeconds)));
    asset->duration = json.at("duration").get<float>();
    // A missing list is left empty. The index goes into the entry name, so a fault in the third
    // marker is reported under markers[2].
    auto each = [&](const char* key, auto read) {
        if (!json.contains(key)) return;
        const auto& list = json.at(key);
        if (!list.is_array()) Fail(source, key, "expected an array");
        for (size_t i = 0; i < list.size(); ++i) read(list[i], std::string(key) + "[" + std::to_string(i) + "]");
    };
    each("markers", [&](const nlohmann::json& m, const std::string& entry) {
        asset->markers.push_back(ReadMarker(m, source, entry, asset->duration));
    });
    each("tracks", [&](const nlohmann::json& t, const std::string& entry) {
        asset->tracks.push_back(TimelineTrack::FromJson(t, source, entry, asset->duration));
    });
    each("onStop",
         [&](const nlohmann::json& m, const std::string& entry) { asset->onStop.push_back(ReadMarker(m, source, entry, -1.0f)); });
    // The director walks the markers with one index and stops at the first that is not yet due, so
    // an unsorted early marker would wait behind a later one. The stable sort keeps file order for
    // markers that share a time. The onStop cues have no times and stay in file order.
    std::stable_sort(asset->markers.begin(), asset->markers.end(),
                     [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    return asset;
}

} // namespace engine
