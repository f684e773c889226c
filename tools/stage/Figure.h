#pragma once
// Characters are skinned models on a skeleton of bone objects that the rig poses every frame.
// Everything is laid out in character space: feet on y = 0, facing +z, her right toward +x. At
// rest no bone is turned, so a part's offset on its bone is its position minus the bone's.
// Clothing parts stay under their clothing object (so hiding the piece hides them) and ride
// their bones through FollowBone holders.
#include <map>
#include <string>
#include <vector>

#include "tools/stage/Node.h"

namespace stagegen {

struct Bone {
    std::string name, parent; // the root has no parent
    Vec3 offset;
};

struct Skeleton {
    explicit Skeleton(std::vector<Bone> bones);
    std::vector<Bone> bones;
    std::map<std::string, Vec3> at;          // each bone's rest position in character space
    std::map<std::string, std::string> path; // "Rig/Hips/..."
};

// A figure's proportions: each bone's offset from its parent, the arms and legs mirrored.
struct Proportions {
    Num hips, spine, chest, neck, head;
    Num shoulderX, shoulderY, upperArm, lowerArm;
    Num hipX, hipY, upperLeg, lowerLeg;
};
// Hips, spine, chest, neck and head, then each arm and leg, left before right.
Skeleton HumanSkeleton(const Proportions& p);

// One primitive of a character, placed in character space at rest.
struct Part {
    std::string name, mesh;
    Vec3 color;
    std::string bone;
    Vec3 at, size;
    OptVec3 rot = {};
    std::string mat = {};
};
using Parts = std::vector<Part>;

Parts operator+(Parts a, const Parts& b);
Parts operator+(Parts a, const Part& b);

// The same part on both sides, mirrored: `at` is the right one's (+x); a limb bone is named
// without its side.
Parts Pair(const std::string& name, const std::string& mesh, const Vec3& color, const std::string& bone, const Vec3& at,
           const Vec3& size, const OptVec3& rot = {}, const std::string& mat = {});

// A character part's colour: three decimals, opaque.
Json PartColor(const Vec3& rgb);
Json Renderer(const Part& p);
// A part that hangs under its bone.
Json BodyPart(const Skeleton& sk, const Part& p);
// A clothing piece's parts, gathered per bone under a holder that rides that bone; the parts
// keep their offsets on it. The holders are children of the piece, so hiding it hides them.
Nodes WornParts(const Skeleton& sk, const std::string& owner, const Parts& parts);
// The bone objects with the body parts under them; extra adds children to named bones.
Json SkeletonNode(const Skeleton& sk, const Parts& parts, const std::map<std::string, Nodes>& extra = {});

// `extra` with the bones of the character's spring chains (hair, skirt) added under the rig's
// bones they hang from; character is its object's name under Stage/.
std::map<std::string, Nodes> SpringBoneNodes(const Skeleton& sk, const std::string& character,
                                             std::map<std::string, Nodes> extra = {});

// The skinned model a character object (under Stage/) is drawn with, on its Rig's bones.
Json CharacterSkin(const std::string& object);
// The garment file of a catalogue piece or an outfit, worn by the character above it.
Json GarmentSkin(const std::string& piece);

// Clothing patterns and the material that draws each; "plain" has none.
std::string PatternMaterial(const std::string& pattern);

inline const Vec3 kWhite{1.0, 1.0, 1.0};
inline const Vec3 kGold{1.0, 0.8, 0.3};

} // namespace stagegen
