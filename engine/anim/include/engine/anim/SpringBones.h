#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace engine {

class ProceduralRig;

// Swings a chain of bones (a ponytail, a skirt's hem) after its animated pose: each bone's tip
// is a damped spring toward where the pose puts it, so the chain lags as the body walks, turns
// and stops, then settles. Put it on the chain's first bone; the bones after it are its
// descendants named in `bones`, each a child of the one before. At rest a spring bone is
// unturned on its parent, as the rig's bones are, and that is its animated pose.
//
// Data:
//   "bones":     ["HairBack2", "HairBack3"]  the rest of the chain, in order
//   "tip":       the last bone's end, in its own frame
//   "stiffness": pull toward the pose, per second squared; "damping": per second
//   "limit":     degrees a bone may swing from its pose, so nothing flips
//   "inward":    a direction in the chain's parent frame it never swings toward (the body), or 0
//
// The springs step at a fixed rate from the frames' times, so the same frame times swing them
// the same way. Only a frame a renderer draws steps them: nothing else reads them. A jump of the
// chain's root (a cut to another place) or a return from hiding puts them back on the pose.
class SpringBones : public Component {
public:
    ENGINE_COMPONENT(SpringBones)

    static constexpr float kStep = 1.0f / 120.0f;

    std::vector<std::string> bones;
    glm::vec3 tip{0.0f, -0.1f, 0.0f};
    float stiffness = 120.0f;
    float damping = 12.0f;
    float limit = 30.0f;
    glm::vec3 inward{0.0f};

    void Reflect(FieldVisitor& v) override {
        v.Field("bones", bones);
        v.Field("tip", tip);
        v.Field("stiffness", stiffness, 0.0f, 10000.0f);
        v.Field("damping", damping, 0.0f, 1000.0f);
        v.Field("limit", limit, 0.0f, 80.0f);
        v.Field("inward", inward);
    }

    void Awake() override;
    void OnEnable() override { reset_ = true; }
    void Update() override;

    // Moves the springs on by `seconds` of the frame's time and turns the bones to match.
    void Advance(float seconds);
    // The chain as it was bound: this bone, then `bones`; empty when one is missing.
    std::vector<std::string> Problems() const;

private:
    struct Link {
        Handle<GameObject> bone;
        glm::vec3 length{0.0f}; // to its tip, in its own frame
        glm::vec3 tip{0.0f};    // world
        glm::vec3 velocity{0.0f};
        glm::quat turn{1, 0, 0, 0}; // from the pose to where the spring holds it, world
    };
    void Bind();
    // Steps one tick (or, with `settle`, puts every tip on its pose) and keeps the turns.
    void Step(float dt, bool settle);
    void Apply();

    std::vector<Link> links_;
    Handle<ProceduralRig> rig_;
    glm::vec3 lastRoot_{0.0f};
    float pending_ = 0.0f;
    bool reset_ = true;
};

} // namespace engine
