/*
 * Divides a body into regions along its bones, then uses them to leave out the triangles that
 * garments hide. RegionNames and VertexRegions walk the bones in the same order and split them by
 * the same OnlyChild test, so a vertex's number is an index into the names; change one and the
 * other must follow. UncoveredIndices needs both results in place, in the body's regions and the
 * primitive's regions, before it is called.
 */
#include "engine/model/Regions.h"

#include <algorithm>
#include <limits>

#include <glm/gtx/norm.hpp>

namespace engine {
namespace {

// The bone's only child, or -1 when it has none or several.
int OnlyChild(const std::vector<ModelBone>& bones, std::size_t bone) {
    int child = -1;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent == static_cast<int>(bone)) {
            // A second child makes the bone a branch, with no single direction to split along.
            if (child != -1) return -1;
            child = static_cast<int>(i);
        }
    return child;
}

} // namespace

std::vector<std::string> RegionNames(const std::vector<ModelBone>& bones) {
    std::vector<std::string> names;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        if (OnlyChild(bones, b) < 0) {
            names.push_back(bones[b].name);
        } else {
            names.push_back(bones[b].name + ".near");
            names.push_back(bones[b].name + ".far");
        }
    }
    return names;
}

std::vector<std::uint16_t> VertexRegions(const SkinnedModel& model, const ModelPrimitive& primitive) {
    // Each bone's first region, and its child where it splits.
    std::vector<std::uint16_t> first(model.bones.size());
    std::vector<int> child(model.bones.size());
    std::uint16_t next = 0;
    // Running count of the names before each bone: a bone with two children, then one with a
    // single child, then a leaf get first = 0, 1, 3.
    for (std::size_t b = 0; b < model.bones.size(); ++b) {
        first[b] = next;
        child[b] = OnlyChild(model.bones, b);
        next = static_cast<std::uint16_t>(next + (child[b] < 0 ? 1 : 2));
    }
    std::vector<std::uint16_t> regions(primitive.positions.size());
    for (std::size_t v = 0; v < regions.size(); ++v) {
        int strongest = 0;
        // The strict comparison lets the earliest slot win a tie, so weights 0.4, 0.4, 0.2, 0 pick
        // slot 0.
        for (int k = 1; k < 4; ++k)
            if (primitive.weights[v][k] > primitive.weights[v][strongest]) strongest = k;
        const std::size_t bone = primitive.joints[v][static_cast<std::size_t>(strongest)];
        regions[v] = first[bone];
        if (child[bone] < 0) continue;
        const glm::vec3 from(model.bones[bone].rest[3]), to(model.bones[static_cast<std::size_t>(child[bone])].rest[3]);
        // How far along the bone the vertex lies, 0 at the bone's origin and 1 at its child's.
        // With the bone at y = 1, the child at y = 0 and a vertex at y = 0.3 this is 0.7, so the
        // far half. The floor on the divisor keeps a child lying exactly on its bone from dividing
        // by zero; the result is then 0, near.
        const float along = glm::dot(primitive.positions[v] - from, to - from) / std::max(glm::length2(to - from), 1e-12f);
        // The far name directly follows the near one, so adding one is enough.
        if (along >= 0.5f) ++regions[v];
    }
    return regions;
}

int SkinnedModel::RegionIndex(const std::string& name) const {
    const auto found = std::find(regions.begin(), regions.end(), name);
    return found == regions.end() ? -1 : static_cast<int>(found - regions.begin());
}

bool ModelMaterial::IsHair() const { return name.size() >= 4 && name.compare(name.size() - 4, 4, "hair") == 0; }

bool SkinnedModel::IsHair(const ModelPrimitive& primitive) const {
    // The sign is tested before the cast, since -1 would turn into a huge index.
    return primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < materials.size() &&
           materials[static_cast<std::size_t>(primitive.material)].IsHair();
}

std::vector<std::uint32_t> UncoveredIndices(const SkinnedModel& body, const ModelPrimitive& primitive,
                                            const std::vector<std::string>& covered, float hairAbove) {
    std::vector<bool> hidden(body.regions.size(), false);
    // Names the body does not have are skipped, so they hide nothing.
    for (const std::string& region : covered)
        if (const int r = body.RegionIndex(region); r >= 0) hidden[static_cast<std::size_t>(r)] = true;
    // The default height of infinity turns the cut off, and so does a count of positions that
    // differs from the count of regions, as one vertex index reads both.
    const bool cutHair = body.IsHair(primitive) && hairAbove < std::numeric_limits<float>::infinity() &&
                         primitive.positions.size() == primitive.regions.size();
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
        // Without a cut belowHat starts true, leaving the regions alone to decide.
        bool shows = false, belowHat = !cutHair;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = primitive.indices[t + k];
            shows = shows || !hidden[primitive.regions[v]];
            belowHat = belowHat || primitive.positions[v].y <= hairAbove;
        }
        // One uncovered vertex keeps the whole triangle, so the edge of a covered region leaves no
        // gap.
        if (shows && belowHat)
            kept.insert(kept.end(), primitive.indices.begin() + static_cast<long>(t),
                        primitive.indices.begin() + static_cast<long>(t + 3));
    }
    return kept;
}

} // namespace engine
