#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"

namespace engine {

// One keyed pose of a transform track, in world space. A key that is a cut jumps there at its
// time; otherwise the pose eases in from the key before.
struct TimelineKey {
    float time = 0.0f;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation; // Euler degrees
    bool cut = false;
};

// What a timeline drives continuously, as opposed to its markers, which fire once:
//   {"transform": "/Stage/NpcMan", "keys": [{"time": 1, "position": [0,1,0], "rotation": [0,90,0]}]}
//   {"camera": "@MainCamera", "keys": [{"time": 0, "position": [...], "rotation": [...], "cut": true}]}
//   {"activation": "/Stage/Hearts", "active": [[2.0, 4.5]], "revert": true}
// The target is a path below the director's binding root ("/" starts from the scene roots) or
// "@name", an object the director is given under that name. A transform or camera track poses its
// object from its first key to its last (keys in time order, all keying the same channels); a
// camera track's object carries a Camera. An activation track shows its object inside its spans
// and hides it outside them; with revert (the default) the object's own state comes back when
// the play ends or stops.
struct TimelineTrack {
    enum class Kind { Transform, Camera, Activation };
    Kind kind = Kind::Transform;
    std::string target;
    std::vector<TimelineKey> keys;
    std::vector<std::pair<float, float>> spans;
    bool revert = true;

    static TimelineTrack FromJson(const nlohmann::json& json, const AssetSource& source, const std::string& entry, float duration);
};

} // namespace engine
