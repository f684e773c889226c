/*
 * Turns flat lists of bones and primitive parts into the scene JSON of a character. A Skeleton
 * works out each bone's rest position and object path once, and the part functions look both up by
 * bone name. The same grouping by bone feeds two layouts: clothing becomes holders outside the
 * rig, body parts become children inside the bone tree. A part's bone, a clip, a model or a
 * pattern that is not known throws StageError rather than being skipped.
 */
#include "tools/stage/Figure.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/anim/RigLibrary.h"
#include "game/stage/CharacterModels.h"
#include "tools/stage/Stage.h"

namespace stagegen {

// Each parent must come before its children in the list, because its position and path are read
// from the maps while they fill; otherwise at() throws. With Hips at y 0.93 and a Spine offset of
// 0.09, Spine lands at 1.02 with path "Rig/Hips/Spine".
Skeleton::Skeleton(std::vector<Bone> list) : bones(std::move(list)) {
    for (const Bone& b : bones) {
        const Vec3 base = b.parent.empty() ? Vec3{0, 0, 0} : at.at(b.parent);
        at[b.name] = base + b.offset;
        path[b.name] = (b.parent.empty() ? std::string("Rig") : path.at(b.parent)) + "/" + b.name;
    }
}

Skeleton HumanSkeleton(const Proportions& p) {
    std::vector<Bone> bones = {{"Hips", "", {0, p.hips, 0}},
                               {"Spine", "Hips", {0, p.spine, 0}},
                               {"Chest", "Spine", {0, p.chest, 0}},
                               {"Neck", "Chest", {0, p.neck, 0}},
                               {"Head", "Neck", {0, p.head, 0}}};
    for (const auto& [side, sign] : {std::pair{"L", -1}, std::pair{"R", 1}}) {
        const std::string s = side;
        // Each offset places a joint relative to the one above it, so the length of the upper arm
        // appears on LowerArm. Lengths are positive and negated here, which makes the limbs hang
        // straight down.
        bones.push_back({"UpperArm" + s, "Chest", {Num(sign) * p.shoulderX, p.shoulderY, 0}});
        bones.push_back({"LowerArm" + s, "UpperArm" + s, {0, -p.upperArm, 0}});
        bones.push_back({"Hand" + s, "LowerArm" + s, {0, -p.lowerArm, 0}});
    }
    for (const auto& [side, sign] : {std::pair{"L", -1}, std::pair{"R", 1}}) {
        const std::string s = side;
        bones.push_back({"UpperLeg" + s, "Hips", {Num(sign) * p.hipX, p.hipY, 0}});
        bones.push_back({"LowerLeg" + s, "UpperLeg" + s, {0, -p.upperLeg, 0}});
        bones.push_back({"Foot" + s, "LowerLeg" + s, {0, -p.lowerLeg, 0}});
    }
    return Skeleton(std::move(bones));
}

Parts operator+(Parts a, const Parts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Parts operator+(Parts a, const Part& b) {
    a.push_back(b);
    return a;
}

// Returns the right part first. Only the bones listed in `sided` get a suffix; a central bone such
// as Head is shared by both parts, as the skeleton has no HeadL.
Parts Pair(const std::string& name, const std::string& mesh, const Vec3& color, const std::string& bone, const Vec3& at,
           const Vec3& size, const OptVec3& rot, const std::string& mat) {
    static const std::set<std::string> sided = {"UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot"};
    OptVec3 leftRot;
    // Mirroring across x keeps a turn about x and reverses those about y and z: {10, 0, 12}
    // becomes {10, 0, -12}.
    if (rot) leftRot = Vec3{(*rot)[0], -(*rot)[1], -(*rot)[2]};
    const bool isSided = sided.count(bone) > 0;
    const std::string right = isSided ? bone + "R" : bone, left = isSided ? bone + "L" : bone;
    return {Part{name + "R", mesh, color, right, at, size, rot, mat},
            Part{name + "L", mesh, color, left, {-at[0], at[1], at[2]}, size, leftRot, mat}};
}

Json PartColor(const Vec3& rgb) {
    Json color = Json::array();
    for (const Num& c : rgb) color.push_back(ToJson(Round(c, 3)));
    color.push_back(1.0);
    return color;
}

Json Renderer(const Part& p) { return MeshRenderer(p.mesh, PartColor(p.color), p.mat); }

Json BodyPart(const Skeleton& sk, const Part& p) {
    const auto bone = sk.at.find(p.bone);
    if (bone == sk.at.end()) throw StageError("part " + p.name + ": no bone " + p.bone);
    // Character space to bone space: a part at y 1.54 on a bone at 1.39 gets a local y of 0.15.
    return Node(p.name, {p.at - bone->second, p.rot, p.size}, {Renderer(p)});
}

namespace {

// Parts by bone, bones in the order they first appear.
std::vector<std::pair<std::string, Nodes>> ByBone(const Skeleton& sk, const Parts& parts) {
    std::vector<std::pair<std::string, Nodes>> groups;
    for (const Part& p : parts) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == p.bone; });
        // insert returns an iterator to the new group, which stays usable even if the vector had
        // to reallocate.
        if (it == groups.end()) it = groups.insert(groups.end(), {p.bone, {}});
        it->second.push_back(BodyPart(sk, p));
    }
    return groups;
}

} // namespace

// `owner` is the path of the object that holds the Rig. ByBone has already rejected unknown bones,
// so path.at finds every one here.
Nodes WornParts(const Skeleton& sk, const std::string& owner, const Parts& parts) {
    Nodes holders;
    for (const auto& [bone, meshes] : ByBone(sk, parts))
        holders.push_back(Node("On" + bone, {}, {Json{{"type", "FollowBone"}, {"bone", owner + "/" + sk.path.at(bone)}}}, meshes));
    return holders;
}

// Keys in `extra` must be bone names, since only bones of the skeleton are looked up while
// building. Siblings follow the order of the bone list.
Json SkeletonNode(const Skeleton& sk, const Parts& parts, const std::map<std::string, Nodes>& extra) {
    std::map<std::string, Nodes> byBone;
    for (auto& [bone, meshes] : ByBone(sk, parts)) byBone[bone] = meshes;
    for (const auto& [bone, children] : extra) byBone[bone] = byBone[bone] + children;
    // A bone holds its parts, then the bones that hang from it.
    const std::function<Json(const Bone&)> build = [&](const Bone& bone) {
        // operator[] gives an empty list for a bone that carries nothing, so bare joints are still
        // built.
        Nodes children = byBone[bone.name];
        for (const Bone& child : sk.bones)
            if (child.parent == bone.name) children.push_back(build(child));
        return Node(bone.name, {bone.offset}, {}, children);
    };
    // Building starts at the first bone, so it must be the root and the list must not be empty.
    return Group("Rig", {build(sk.bones.front())});
}

// Hands back the caller's own string, so the result lives no longer than the argument.
const std::string& RequireClip(const std::string& clip) {
    if (!engine::FindClip(clip)) throw StageError("the rig has no clip " + clip);
    return clip;
}

Json CharacterSkin(const std::string& object) {
    for (const CharacterModel& model : kCharacterModels)
        if (model.object == object) return {{"type", "SkinnedMeshRenderer"}, {"model", std::string(model.file)}};
    throw StageError("no character model is drawn for " + object);
}

Json GarmentSkin(const std::string& piece) { return {{"type", "SkinnedGarment"}, {"model", "models/clothes/" + piece + ".glb"}}; }

// A new pattern needs an entry here before the looks data can use it; there is no fallback to
// plain.
std::string PatternMaterial(const std::string& pattern) {
    static const std::map<std::string, std::string> materials = {{"plain", ""},
                                                                 {"stripes", "cloth_stripes"},
                                                                 {"dots", "cloth_dots"},
                                                                 {"floral", "cloth_floral"},
                                                                 {"sparkle", "cloth_sparkle"},
                                                                 {"check", "cloth_check"}};
    const auto found = materials.find(pattern);
    if (found == materials.end()) throw StageError("looks.json: unknown pattern " + pattern);
    return found->second;
}

} // namespace stagegen
