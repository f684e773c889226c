#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/TimelineTrack.h"
#include "engine/assets/AssetDB.h"

namespace engine {

// Something a timeline does at a moment: call a named receiver of its director, or set a
// parameter of the Animator on an object.
struct TimelineMarker {
    enum class Kind { Signal, SetBool, SetTrigger };
    Kind kind = Kind::Signal;
    float time = 0.0f;
    std::string name;   // the receiver (Signal) or the animator parameter
    std::string path;   // animator cues: the object, below the director's binding root; a leading
                        // "/" starts from the scene roots instead
    bool value = false; // SetBool
};

// A named timeline: <content>/data/Timeline/<name>.json =
//   {"duration": 4.0,
//    "markers": [{"time": 0.5, "signal": "ShowRival"},
//                {"time": 1.0, "path": "Rival", "setBool": "walking", "value": true},
//                {"time": 2.5, "path": "/Stage/Rival", "setTrigger": "show"}],
//    "tracks": [...],                       what it drives continuously (TimelineTrack.h)
//    "onStop": [{"signal": "HideRival"}]}   cues without a time: what the end of a play puts back
// Markers are kept in time order (file order among equal times). A marker outside
// [0, duration], or with none or several of signal/setBool/setTrigger, is a ContentError.
struct TimelineAsset {
    static constexpr std::string_view kAssetKind = "Timeline";
    std::string name;
    float duration = 0.0f;
    std::vector<TimelineMarker> markers;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineMarker> onStop;

    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& json, const AssetSource& source);
};

} // namespace engine
