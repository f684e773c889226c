#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class ProceduralRig;

// Holds this object on a bone wherever it sits in the hierarchy: every frame its world pose
// becomes the bone's times the offset below. A clothing piece can then stay a plain child of its
// character (hidden with it) while each of its parts rides on the animated skeleton. Put it after
// the rig in the scene, so the bones have moved by the time it follows them. A rig that works
// its pose out only when read is asked to settle first.
class FollowBone : public Component {
public:
    ENGINE_COMPONENT(FollowBone)

    Handle<GameObject> bone;
    glm::vec3 position{0.0f}; // in the bone's frame
    glm::vec3 rotation{0.0f}; // Euler degrees, in the bone's frame
    glm::vec3 scale{1.0f};

    void Reflect(FieldVisitor& v) override {
        v.Field("bone", bone);
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }

    // Shown again, it is on the bone before anything draws it.
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
    void Follow();

private:
    // The offset's rotation, converted again only when the Euler angles change.
    glm::quat Offset();
    // Finds the nearest object above both the bone and this part (their character): only the
    // transforms below it count, which spares a walk up to the world each frame.
    void FindChains(const GameObject& target);
    // Whether the parent chain's transforms still hold the values its inverse was taken from:
    // a part's holders rarely move, so the inverse is taken again only when one of them did.
    bool ParentInverseHolds() const;
    void TakeParentInverse();

    glm::vec3 offsetEuler_{0.0f};
    glm::quat offset_{1.0f, 0.0f, 0.0f, 0.0f};
    // From the bone, and from this part's parent, up to that object (excluded); found again when
    // the hierarchy changes.
    std::vector<const Transform*> boneChain_;
    std::vector<const Transform*> parentChain_;
    struct Taken {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Taken> parentTaken_; // the parent chain's values, when its inverse was taken
    Taken parentInverse_{};
    bool parentInverseTaken_ = false;
    Handle<ProceduralRig> rig_; // the nearest above the bone, if any
    const GameObject* chainBone_ = nullptr;
    std::uint64_t chainVersion_ = UINT64_MAX;
};

} // namespace engine
