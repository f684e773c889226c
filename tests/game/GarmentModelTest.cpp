// The garments stay on the bodies that wear them: skinned on the CPU with the same bones, in the
// poses the game plays, every body vertex a garment claims to hide stays under it, and no elbow,
// knee or skirt collapses. A replaced garment that breaks a rule is refused naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/RigLibrary.h"
#include "engine/assets/ContentError.h"
#include "engine/model/GltfReader.h"
#include "game/stage/CharacterModels.h"
#include "game/stage/rig/StageRig.h"
#include "tests/engine/GlbTestSupport.h"
#include "tests/game/TempContent.h"

namespace {

namespace fs = std::filesystem;
using engine::Bone;

const fs::path kContent = RUNWAY_CONTENT_DIR;
constexpr float kTolerance = 0.002f; // how far outside its garment a hidden vertex may stand
constexpr float kReach = 0.1f;       // how far above a hidden vertex its garment may stand
constexpr float kCrease = 0.015f;    // skin this near in front of skin is folded against it

engine::SkinnedModel Load(const std::string& file, const engine::ModelRules& rules) {
    return engine::LoadModel(kContent / file, file, rules);
}

glm::vec3 RestOf(const engine::SkinnedModel& m, Bone bone) {
    return glm::vec3(m.bones[static_cast<std::size_t>(m.BoneIndex(std::string(engine::BoneName(bone))))].rest[3]);
}

engine::RigShape ShapeOf(const engine::SkinnedModel& body) {
    engine::RigShape shape;
    for (int b = 0; b < engine::kBoneCount; ++b) {
        const Bone bone = static_cast<Bone>(b);
        shape.rest[static_cast<std::size_t>(b)] = bone == Bone::Hips ? RestOf(body, bone)
                                                                     : RestOf(body, bone) - RestOf(body, engine::BoneParent(bone));
    }
    return shape;
}

struct Pose {
    std::string name;
    engine::RigPose pose;
    std::map<std::string, glm::quat> springs; // spring bones turned on their parents; the rest unturned
};

// A spring chain as make-stage wrote it: its bones from the root, the last one's tip, how far
// each bone may swing and the way it never goes.
struct SpringLimit {
    std::vector<std::string> bones;
    glm::vec3 tip;
    float degrees;
    glm::vec3 inward;
};

std::vector<SpringLimit> SpringLimits(const std::string& character) {
    const nlohmann::json scene = nlohmann::json::parse(std::ifstream(kContent / "scenes/Main.json"));
    std::vector<SpringLimit> limits;
    const auto vec = [](const nlohmann::json& j) { return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); };
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SpringBones") {
                std::vector<std::string> bones{node.at("name")};
                for (const auto& b : c.at("bones")) bones.push_back(b);
                limits.push_back({bones, vec(c.at("tip")), c.at("limit").get<float>(), vec(c.at("inward"))});
            }
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    for (const auto& root : scene["objects"])
        for (const auto& object : root.value("children", nlohmann::json::array()))
            if (object.value("name", "") == character) walk(object);
    return limits;
}

// Each skirt bone at its limit: thrown out all round (a stop), or all toward her right (a turn;
// a bone whose way that is inward stays on its pose).
std::vector<std::pair<std::string, std::map<std::string, glm::quat>>> SkirtsAtTheirLimits() {
    std::map<std::string, glm::quat> out, aside;
    for (const SpringLimit& s : SpringLimits("Player")) {
        if (!s.bones[0].starts_with("Skirt")) continue;
        const glm::vec3 down(0, -1, 0);
        const float angle = glm::radians(s.degrees);
        out[s.bones[0]] = glm::angleAxis(angle, glm::normalize(glm::cross(down, -s.inward)));
        if (glm::dot(glm::vec3(1, 0, 0), s.inward) <= 0.0f) aside[s.bones[0]] = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    }
    return {{"skirt out", out}, {"skirt aside", aside}};
}

// The walk (his run) through its cycle and the romance poses through their sway.
std::vector<Pose> PlayedPoses(const engine::RigShape& shape, bool his) {
    RegisterStageRig();
    const std::vector<const char*> clips = his ? std::vector<const char*>{"run", "kneel", "embrace", "lean"}
                                               : std::vector<const char*>{"walk", "proposal", "hug", "kiss"};
    std::vector<Pose> poses{{"rest", engine::RigPose{}, {}}};
    poses[0].pose.hips = shape.Rest(Bone::Hips);
    const auto pose = [&](const char* clip, float phase) {
        engine::PoseBuilder builder(shape);
        engine::FindClip(clip)(builder, {phase, phase * 2.0f, his ? 2.4f : 1.75f});
        return builder.pose;
    };
    for (const char* clip : clips)
        for (float phase : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f})
            poses.push_back({std::string(clip) + "@" + std::to_string(phase), pose(clip, phase), {}});
    // Her skirt swinging as far as its springs let it, in her widest steps.
    if (!his)
        for (const auto& [name, springs] : SkirtsAtTheirLimits())
            for (float phase : {0.0f, 0.25f, 0.5f, 0.75f})
                poses.push_back({"walk@" + std::to_string(phase) + " " + name, pose("walk", phase), springs});
    return poses;
}

std::vector<glm::mat4> SkinMatrices(const engine::SkinnedModel& model, const engine::RigShape& shape, const Pose& pose) {
    std::vector<std::optional<glm::mat4>> frames(model.bones.size()); // skeleton space
    const std::function<glm::mat4(std::size_t)> frameOf = [&](std::size_t i) {
        if (frames[i]) return *frames[i];
        const engine::ModelBone& bone = model.bones[i];
        std::optional<Bone> rig;
        for (int b = 0; b < engine::kBoneCount; ++b)
            if (engine::BoneName(static_cast<Bone>(b)) == bone.name) rig = static_cast<Bone>(b);
        glm::mat4 frame(1.0f);
        if (rig) {
            const engine::BoneFrame f = engine::FrameOf(shape, pose.pose, *rig);
            frame = glm::translate(glm::mat4(1.0f), f.position) * glm::mat4_cast(f.rotation);
        } else {
            // A spring bone: its offset on its parent, turned as the pose holds it.
            const auto parent = static_cast<std::size_t>(bone.parent);
            const auto turn = pose.springs.find(bone.name);
            frame = frameOf(parent) * glm::translate(glm::mat4(1.0f), glm::vec3(bone.rest[3] - model.bones[parent].rest[3])) *
                    glm::mat4_cast(turn != pose.springs.end() ? turn->second : glm::quat(1, 0, 0, 0));
        }
        frames[i] = frame;
        return frame;
    };
    std::vector<glm::mat4> out;
    for (std::size_t b = 0; b < model.bones.size(); ++b)
        out.push_back(frameOf(b) * glm::translate(glm::mat4(1.0f), -glm::vec3(model.bones[b].rest[3])));
    return out;
}

struct Skinned {
    std::vector<glm::vec3> positions, normals;
};

Skinned Skin(const engine::ModelPrimitive& p, const std::vector<glm::mat4>& matrices) {
    Skinned out;
    for (std::size_t v = 0; v < p.positions.size(); ++v) {
        glm::mat4 m(0.0f);
        for (int k = 0; k < 4; ++k) m += p.weights[v][k] * matrices[p.joints[v][static_cast<std::size_t>(k)]];
        out.positions.emplace_back(m * glm::vec4(p.positions[v], 1.0f));
        out.normals.push_back(p.normals.empty() ? glm::vec3(0, 1, 0) : glm::normalize(glm::mat3(m) * p.normals[v]));
    }
    return out;
}

// The posed triangles of a garment part, in cells, for rays of a few centimetres.
class Surface {
public:
    void Add(const Skinned& s, const std::vector<std::uint32_t>& indices) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::array<glm::vec3, 3> tri = {s.positions[indices[t]], s.positions[indices[t + 1]], s.positions[indices[t + 2]]};
            const glm::ivec3 lo = Cell(glm::min(glm::min(tri[0], tri[1]), tri[2])),
                             hi = Cell(glm::max(glm::max(tri[0], tri[1]), tri[2]));
            for (int x = lo.x; x <= hi.x; ++x)
                for (int y = lo.y; y <= hi.y; ++y)
                    for (int z = lo.z; z <= hi.z; ++z) cells_[Key({x, y, z})].push_back(triangles_.size());
            triangles_.push_back(tri);
        }
    }
    // The nearest crossing along the ray within `length`, or a negative number.
    float Cast(const glm::vec3& from, const glm::vec3& dir, float length) const {
        const glm::ivec3 lo = Cell(glm::min(from, from + dir * length)), hi = Cell(glm::max(from, from + dir * length));
        float best = -1.0f;
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) {
                    const auto found = cells_.find(Key({x, y, z}));
                    if (found == cells_.end()) continue;
                    for (std::size_t t : found->second) {
                        const float d = Hit(triangles_[t], from, dir);
                        if (d >= 0 && d <= length && (best < 0 || d < best)) best = d;
                    }
                }
        return best;
    }

    // How far the point stands outside the surface nearest it within a cell's reach (negative
    // inside, by the triangles' winding), or nothing when no triangle is that near.
    std::optional<float> Outside(const glm::vec3& at) const {
        const glm::ivec3 c = Cell(at);
        float nearest = kCell, outside = 0.0f;
        bool found = false;
        for (int x = c.x - 1; x <= c.x + 1; ++x)
            for (int y = c.y - 1; y <= c.y + 1; ++y)
                for (int z = c.z - 1; z <= c.z + 1; ++z) {
                    const auto cell = cells_.find(Key({x, y, z}));
                    if (cell == cells_.end()) continue;
                    for (std::size_t t : cell->second) {
                        const auto& tri = triangles_[t];
                        const glm::vec3 q = Closest(tri, at);
                        const float d = glm::distance(q, at);
                        if (d >= nearest) continue;
                        nearest = d;
                        outside = glm::dot(at - q, glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0])));
                        found = true;
                    }
                }
        if (!found) return std::nullopt;
        return outside;
    }

private:
    static constexpr float kCell = 0.04f;
    // The triangle's point nearest p, by the regions of its plane.
    static glm::vec3 Closest(const std::array<glm::vec3, 3>& t, const glm::vec3& p) {
        const glm::vec3 ab = t[1] - t[0], ac = t[2] - t[0], ap = p - t[0];
        const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
        if (d1 <= 0 && d2 <= 0) return t[0];
        const glm::vec3 bp = p - t[1];
        const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
        if (d3 >= 0 && d4 <= d3) return t[1];
        const float vc = d1 * d4 - d3 * d2;
        if (vc <= 0 && d1 >= 0 && d3 <= 0) return t[0] + ab * (d1 / (d1 - d3));
        const glm::vec3 cp = p - t[2];
        const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
        if (d6 >= 0 && d5 <= d6) return t[2];
        const float vb = d5 * d2 - d1 * d6;
        if (vb <= 0 && d2 >= 0 && d6 <= 0) return t[0] + ac * (d2 / (d2 - d6));
        const float va = d3 * d6 - d5 * d4;
        if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return t[1] + (t[2] - t[1]) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        const float denom = 1.0f / (va + vb + vc);
        return t[0] + ab * (vb * denom) + ac * (vc * denom);
    }
    static glm::ivec3 Cell(const glm::vec3& p) { return glm::ivec3(glm::floor(p / kCell)); }
    static long long Key(const glm::ivec3& c) { return (static_cast<long long>(c.x) * 4096 + c.y) * 4096 + c.z; }
    static float Hit(const std::array<glm::vec3, 3>& t, const glm::vec3& from, const glm::vec3& dir) {
        const glm::vec3 e1 = t[1] - t[0], e2 = t[2] - t[0], p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-12f) return -1.0f;
        const glm::vec3 s = from - t[0];
        const float u = glm::dot(s, p) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        // A ray through a shared edge meets one of the two triangles.
        if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) return -1.0f;
        return glm::dot(e2, q) / det;
    }
    std::vector<std::array<glm::vec3, 3>> triangles_;
    std::unordered_map<long long, std::vector<std::size_t>> cells_;
};

struct Wearer {
    std::string file;
    engine::SkinnedModel body;
    engine::RigShape shape;
    std::vector<Pose> poses;
    std::vector<std::vector<Skinned>> skinned; // per pose, per primitive
    std::vector<Surface> skin;                 // per pose, the whole body
};

// The body in the poses it plays; `posed` also skins it in each, as the hidden-vertex check needs.
Wearer Dress(const std::string& file, bool posed = true) {
    Wearer w{file, Load(file, CharacterModelRules()), {}, {}, {}, {}};
    w.shape = ShapeOf(w.body);
    w.poses = PlayedPoses(w.shape, file.find("Boyfriend") != std::string::npos);
    for (const Pose& pose : posed ? w.poses : std::vector<Pose>{}) {
        const auto matrices = SkinMatrices(w.body, w.shape, pose);
        std::vector<Skinned> primitives;
        Surface skin;
        for (const auto& p : w.body.primitives) {
            primitives.push_back(Skin(p, matrices));
            skin.Add(primitives.back(), p.indices);
        }
        w.skinned.push_back(std::move(primitives));
        w.skin.push_back(std::move(skin));
    }
    return w;
}

const Wearer& WearerOf(const GarmentModel& garment) {
    static std::map<std::string, Wearer> wearers;
    if (!wearers.count(garment.wearer)) wearers.emplace(garment.wearer, Dress(garment.wearer));
    return wearers.at(garment.wearer);
}

// The garment's parts: the primitives that hide the same regions, as one mesh of the file does.
std::map<std::vector<std::string>, std::vector<std::size_t>> Parts(const engine::SkinnedModel& garment) {
    std::map<std::vector<std::string>, std::vector<std::size_t>> parts;
    for (std::size_t i = 0; i < garment.primitives.size(); ++i)
        parts[garment.materials[static_cast<std::size_t>(garment.primitives[i].material)].covers].push_back(i);
    return parts;
}

TEST(Garments, EveryGarmentLoadsOnTheBonesOfTheBodyThatWearsIt) {
    const auto rules = GarmentModelRules(kContent);
    const auto garments = GarmentModels(kContent);
    ASSERT_EQ(garments.size(), 56u);
    std::size_t hiding = 0;
    std::map<std::string, engine::SkinnedModel> bodies;
    for (const GarmentModel& g : garments) {
        SCOPED_TRACE(g.file);
        engine::CheckModelHeader(kContent / g.file, g.file, rules);
        const auto model = Load(g.file, rules);
        if (!bodies.count(g.wearer)) bodies.emplace(g.wearer, Load(g.wearer, CharacterModelRules()));
        const engine::SkinnedModel& body = bodies.at(g.wearer);
        for (int b = 0; b < engine::kBoneCount; ++b)
            EXPECT_LT(glm::distance(RestOf(model, static_cast<Bone>(b)), RestOf(body, static_cast<Bone>(b))), 0.001f)
                << engine::BoneName(static_cast<Bone>(b));
        for (const auto& m : model.materials) hiding += !m.covers.empty();
    }
    // Tops, trousers and shoes hide what they cover; hats and hand-held items nothing.
    EXPECT_GT(hiding, 40u);
}

// One case per garment, so each stays short under the sanitizers.
class GarmentOnItsBody : public testing::TestWithParam<GarmentModel> {};

std::string PieceName(const testing::TestParamInfo<GarmentModel>& info) { return info.param.piece; }

TEST_P(GarmentOnItsBody, EveryHiddenBodyVertexStaysUnderItInEveryPoseTheGamePlays) {
    const GarmentModel& g = GetParam();
    const auto garment = Load(g.file, GarmentModelRules(kContent));
    const Wearer& w = WearerOf(g);
    for (const auto& [covers, primitives] : Parts(garment)) {
        if (covers.empty()) continue;
        std::vector<bool> hidden(w.body.regions.size(), false);
        for (const std::string& r : covers) hidden[static_cast<std::size_t>(w.body.RegionIndex(r))] = true;
        for (std::size_t pose = 0; pose < w.poses.size(); ++pose) {
            const auto matrices = SkinMatrices(garment, w.shape, w.poses[pose]);
            Surface surface;
            for (std::size_t i : primitives) surface.Add(Skin(garment.primitives[i], matrices), garment.primitives[i].indices);
            int out = 0;
            float worst = 0.0f;
            std::string first;
            for (std::size_t p = 0; p < w.body.primitives.size(); ++p) {
                const auto& prim = w.body.primitives[p];
                const Skinned& body = w.skinned[pose][p];
                for (std::size_t v = 0; v < prim.positions.size(); ++v) {
                    if (!hidden[prim.regions[v]]) continue;
                    const glm::vec3 at = body.positions[v], n = body.normals[v];
                    if (surface.Cast(at, n, kReach) >= 0 || surface.Cast(at, -n, kTolerance) >= 0) continue;
                    // Where skin presses on skin (inside a bent elbow or knee, a hip folded
                    // up) nothing can be seen, and no cloth can pass between.
                    if (w.skin[pose].Cast(at + n * 0.001f, n, kCrease) >= 0) continue;
                    // Where skin folds (an armpit, a hip bent up) its normal says little:
                    // the nearest point of the garment says which side the vertex is on.
                    const auto outside = surface.Outside(at);
                    if (outside && *outside <= kTolerance) continue;
                    ++out;
                    const float by = outside ? *outside : 1.0f;
                    if (by < worst) continue;
                    worst = by;
                    first = w.body.regions[prim.regions[v]] + (outside ? " by " + std::to_string(by * 1000) + " mm" : " bare");
                }
            }
            EXPECT_EQ(out, 0) << w.poses[pose].name << ": body vertices out from under the garment, the worst " << first;
        }
    }
}

// The area a mesh's triangles cut from a plane, from their edges' crossings taken in winding order.
float Section(const Skinned& s, const std::vector<std::uint32_t>& indices, const std::function<bool(std::uint32_t)>& keep,
              const glm::vec3& point, const glm::vec3& normal) {
    glm::vec3 area(0.0f);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!keep(indices[t]) || !keep(indices[t + 1]) || !keep(indices[t + 2])) continue;
        std::array<glm::vec3, 3> p;
        std::array<float, 3> d;
        for (int k = 0; k < 3; ++k) {
            p[static_cast<std::size_t>(k)] = s.positions[indices[t + static_cast<std::size_t>(k)]] - point;
            d[static_cast<std::size_t>(k)] = glm::dot(p[static_cast<std::size_t>(k)], normal);
        }
        glm::vec3 leaving(0.0f), entering(0.0f);
        int crossings = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t n = (k + 1) % 3;
            if ((d[k] > 0) == (d[n] > 0)) continue;
            const glm::vec3 x = p[k] + (p[n] - p[k]) * (d[k] / (d[k] - d[n]));
            (d[k] > 0 ? leaving : entering) = x;
            ++crossings;
        }
        if (crossings == 2) area += glm::cross(leaving, entering) * 0.5f;
    }
    return std::abs(glm::dot(area, normal));
}

struct Joint {
    Bone upper, joint, lower;
};

bool IsRigBone(const std::string& name) {
    for (int b = 0; b < engine::kBoneCount; ++b)
        if (engine::BoneName(static_cast<Bone>(b)) == name) return true;
    return false;
}

const std::vector<Joint> kHinges = {{Bone::UpperArmL, Bone::LowerArmL, Bone::HandL},
                                    {Bone::UpperArmR, Bone::LowerArmR, Bone::HandR},
                                    {Bone::UpperLegL, Bone::LowerLegL, Bone::FootL},
                                    {Bone::UpperLegR, Bone::LowerLegR, Bone::FootR}};

// Each elbow and knee of a mesh keeps most of its section in every pose.
void ExpectHingesKeepTheirSection(const std::string& what, const engine::SkinnedModel& model, const Wearer& w) {
    std::vector<std::vector<Skinned>> posed; // per pose, per primitive
    for (const Pose& pose : w.poses) {
        posed.emplace_back();
        // A swinging hem may rise past a knee: the skirt's own section is held below.
        if (!pose.springs.empty()) continue;
        const auto matrices = SkinMatrices(model, w.shape, pose);
        for (const auto& prim : model.primitives) posed.back().push_back(Skin(prim, matrices));
    }
    std::vector<int> rigBone(model.bones.size()); // each bone's own index, a spring bone's rig bone's
    for (std::size_t b = 0; b < model.bones.size(); ++b) {
        int up = static_cast<int>(b);
        while (model.bones[static_cast<std::size_t>(up)].parent >= 0 && !IsRigBone(model.bones[static_cast<std::size_t>(up)].name))
            up = model.bones[static_cast<std::size_t>(up)].parent;
        rigBone[b] = up;
    }
    for (const Joint& j : kHinges) {
        const int upper = model.BoneIndex(std::string(engine::BoneName(j.upper))),
                  joint = model.BoneIndex(std::string(engine::BoneName(j.joint)));
        for (std::size_t p = 0; p < model.primitives.size(); ++p) {
            const auto& prim = model.primitives[p];
            // Only the limb's own skin: at rest the elbow hangs beside the waist. A spring bone's
            // share counts for the rig bone it hangs from.
            const auto keep = [&](std::uint32_t v) {
                std::map<int, float> by;
                for (std::size_t k = 0; k < 4; ++k) by[rigBone[prim.joints[v][k]]] += prim.weights[v][static_cast<int>(k)];
                const int bone = std::max_element(by.begin(), by.end(), [](const auto& a, const auto& b) {
                                     return a.second < b.second;
                                 })->first;
                return bone == upper || bone == joint;
            };
            float rest = 0.0f;
            for (std::size_t pose = 0; pose < w.poses.size(); ++pose) {
                if (!w.poses[pose].springs.empty()) continue;
                const auto frame = [&](Bone b) { return engine::FrameOf(w.shape, w.poses[pose].pose, b).position; };
                const glm::vec3 at = frame(j.joint);
                const glm::vec3 normal = glm::normalize(glm::normalize(at - frame(j.upper)) + glm::normalize(frame(j.lower) - at));
                const float area = Section(posed[pose][p], prim.indices, keep, at, normal);
                if (pose == 0) rest = area;
                // A sleeve that ends above the elbow has no section there.
                if (rest < 1e-4f) break;
                EXPECT_GE(area, 0.7f * rest) << what << " " << engine::BoneName(j.joint) << " in " << w.poses[pose].name;
            }
        }
    }
}

TEST(Garments, TheBodiesKeepTheirElbowsAndKneesInEveryPoseTheGamePlays) {
    for (const char* body : {"models/Player.glb", "models/Boyfriend.glb"}) {
        const Wearer w = Dress(body, false);
        ExpectHingesKeepTheirSection(body, w.body, w);
    }
}

TEST_P(GarmentOnItsBody, KeepsItsElbowsKneesAndSkirtInShapeInEveryPoseTheGamePlays) {
    const GarmentModel& g = GetParam();
    const auto garment = Load(g.file, GarmentModelRules(kContent));
    const Wearer& w = WearerOf(g);
    ExpectHingesKeepTheirSection(g.file, garment, w);
    // A garment hanging across both legs below the crotch (a skirt) stays one tube there.
    const float hip = RestOf(w.body, Bone::UpperLegR).y, knee = RestOf(w.body, Bone::LowerLegR).y;
    float lowest = hip;
    for (const auto& p : garment.primitives)
        for (const glm::vec3& v : p.positions)
            if (std::abs(v.x) < 0.01f && v.z > 0) lowest = std::min(lowest, v.y);
    if (lowest > hip - 0.12f) return;
    const float cut = std::max((hip + lowest) / 2, knee);
    float rest = 0.0f;
    for (std::size_t pose = 0; pose < w.poses.size(); ++pose) {
        const engine::BoneFrame hips = engine::FrameOf(w.shape, w.poses[pose].pose, Bone::Hips);
        const glm::vec3 at = hips.ToSkeleton(glm::vec3(0, cut, 0) - RestOf(w.body, Bone::Hips));
        float area = 0.0f;
        for (const auto& p : garment.primitives)
            area += Section(
                Skin(p, SkinMatrices(garment, w.shape, w.poses[pose])), p.indices, [](std::uint32_t) { return true; }, at,
                hips.rotation * glm::vec3(0, 1, 0));
        if (pose == 0) rest = area;
        EXPECT_GE(area, 0.7f * rest) << g.file << " below the hips in " << w.poses[pose].name;
    }
}

// Cloth at the hip hangs beside the hand at rest: a vertex that followed the hand would stretch
// the cloth round it into a flap whenever the arm swings. Bends stretch cloth a little, never
// several times over.
TEST_P(GarmentOnItsBody, NoTriangleStretchesFarInAnyPoseTheGamePlays) {
    const GarmentModel& g = GetParam();
    const auto garment = Load(g.file, GarmentModelRules(kContent));
    const Wearer w = Dress(g.wearer, false); // the poses alone: the body itself is not skinned
    for (std::size_t pose = 1; pose < w.poses.size(); ++pose) {
        const auto matrices = SkinMatrices(garment, w.shape, w.poses[pose]);
        int torn = 0;
        float worst = 0.0f;
        for (const auto& p : garment.primitives) {
            const Skinned posed = Skin(p, matrices);
            for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3)
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t a = p.indices[t + k], b = p.indices[t + (k + 1) % 3];
                    const float rest = glm::distance(p.positions[a], p.positions[b]);
                    const float now = glm::distance(posed.positions[a], posed.positions[b]);
                    if (now <= 2.5f * rest + 0.08f) continue;
                    ++torn;
                    worst = std::max(worst, now - rest);
                }
        }
        EXPECT_EQ(torn, 0) << w.poses[pose].name << ": edges stretched, the worst by " << worst * 100 << " cm";
    }
}

// The hair swung as far as its springs let it, every bone of a chain to its limit one way (back,
// to either side, forward), never passes into the body under it.
TEST(Garments, HairAtItsSpringLimitsStaysOffTheBody) {
    int checked = 0; // hair vertices near the body (a ponytail hangs clear of it)
    for (const CharacterModel& character : kCharacterModels) {
        const std::string file(character.file);
        SCOPED_TRACE(file);
        const Wearer w = Dress(file, false);
        const auto& bones = w.body.bones;
        // The body is what no bone above the neck moves most.
        std::vector<bool> trunk(bones.size(), false);
        for (std::size_t b = 0; b < bones.size(); ++b)
            trunk[b] = IsRigBone(bones[b].name) && bones[b].name != "Head" && bones[b].name != "Neck";
        const auto strongest = [](const engine::ModelPrimitive& p, std::size_t v) {
            int k = 0;
            for (int i = 1; i < 4; ++i)
                if (p.weights[v][i] > p.weights[v][k]) k = i;
            return p.joints[v][static_cast<std::size_t>(k)];
        };
        // How far each vertex of the hair on its springs stands outside the body, by primitive.
        const auto depths = [&](const Pose& pose) {
            const auto matrices = SkinMatrices(w.body, w.shape, pose);
            Surface body;
            std::vector<Skinned> posed;
            for (const auto& p : w.body.primitives) {
                posed.push_back(Skin(p, matrices));
                std::vector<std::uint32_t> kept;
                for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3)
                    if (trunk[strongest(p, p.indices[t])] && trunk[strongest(p, p.indices[t + 1])] &&
                        trunk[strongest(p, p.indices[t + 2])])
                        kept.insert(kept.end(), p.indices.begin() + static_cast<long>(t),
                                    p.indices.begin() + static_cast<long>(t) + 3);
                body.Add(posed.back(), kept);
            }
            std::vector<std::vector<float>> out(w.body.primitives.size());
            for (std::size_t p = 0; p < w.body.primitives.size(); ++p)
                for (std::size_t v = 0; v < posed[p].positions.size(); ++v)
                    out[p].push_back(IsRigBone(bones[strongest(w.body.primitives[p], v)].name)
                                         ? 1.0f // hair the head holds
                                         : body.Outside(posed[p].positions[v]).value_or(1.0f));
            return out;
        };
        Pose rest{"rest", engine::RigPose{}, {}};
        rest.pose.hips = w.shape.Rest(Bone::Hips);
        const auto atRest = depths(rest);
        const auto limits = SpringLimits(std::string(character.object));
        for (const glm::vec3 way : {glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}) {
            Pose pose = rest;
            for (const SpringLimit& chain : limits) {
                if (chain.bones[0].starts_with("Skirt") || glm::dot(way, chain.inward) > 0.0f) continue;
                for (std::size_t i = 0; i < chain.bones.size(); ++i) {
                    const int at = w.body.BoneIndex(chain.bones[i]);
                    ASSERT_GE(at, 0) << chain.bones[i];
                    const glm::vec3 arm = i + 1 < chain.bones.size()
                                              ? glm::vec3(
                                                    bones[static_cast<std::size_t>(w.body.BoneIndex(chain.bones[i + 1]))].rest[3] -
                                                    bones[static_cast<std::size_t>(at)].rest[3])
                                              : chain.tip;
                    const glm::vec3 axis = glm::cross(glm::normalize(arm), way);
                    if (glm::length(axis) > 1e-3f)
                        pose.springs[chain.bones[i]] = glm::angleAxis(glm::radians(chain.degrees), glm::normalize(axis));
                }
            }
            // Hair the model lays against the body may lie in it at rest; a swing takes it no deeper.
            const auto swung = depths(pose);
            for (std::size_t p = 0; p < swung.size(); ++p)
                for (std::size_t v = 0; v < swung[p].size(); ++v) {
                    if (atRest[p][v] >= 1.0f && swung[p][v] >= 1.0f) continue;
                    ++checked;
                    EXPECT_GT(swung[p][v], std::min(atRest[p][v], 0.0f) - 0.005f)
                        << bones[strongest(w.body.primitives[p], v)].name << " swung toward " << way.x << "," << way.z
                        << ": a hair vertex " << -swung[p][v] * 1000 << " mm inside the body";
                }
        }
    }
    EXPECT_GT(checked, 0) << "hair hangs on springs";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GarmentOnItsBody, testing::ValuesIn(GarmentModels(kContent)), PieceName);

struct Replacement {
    const char* what;
    std::function<void(GlbParts&)> breakIt;
    const char* entry;
    const char* rule;
};

TEST(Garments, AReplacedGarmentThatBreaksARuleIsRefusedNamingFileEntryAndRule) {
    const std::vector<Replacement> cases = {
        {"a region no bone makes", [](GlbParts& g) { g.json["materials"][0]["extras"]["covers"] = "Chest Tail.far"; },
         "materials[0].extras.covers", "names the region Tail.far, which no bone of the skin makes"},
        {"a pattern the game lacks", [](GlbParts& g) { g.json["materials"][0]["extras"]["pattern"] = "../../secret"; },
         "materials[0].extras.pattern", "names ../../secret, which is no game material"},
        {"no pattern", [](GlbParts& g) { g.json["materials"][0].erase("extras"); }, "materials[0].extras.pattern", "is missing"},
        {"a hair height past its range", [](GlbParts& g) { g.json["materials"][0]["extras"]["hidesHairAbove"] = 1e39; },
         "materials[0].extras.hidesHairAbove", "is not a height from 0 to 10 metres"},
        {"a hair height that is no number", [](GlbParts& g) { g.json["materials"][0]["extras"]["hidesHairAbove"] = "1.6"; },
         "materials[0].extras.hidesHairAbove", "is not a height from 0 to 10 metres"},
        {"a primitive without a material", [](GlbParts& g) { g.json["meshes"][0]["primitives"][0].erase("material"); }, "primitive 0",
         "has no material"},
        {"its data outside the file", [](GlbParts& g) { g.json["buffers"][0]["uri"] = "https://example.com/top.bin"; }, "buffers[0]",
         "an external URI is refused"},
        {"a bone renamed",
         [](GlbParts& g) {
             for (auto& node : g.json["nodes"])
                 if (node.value("name", "") == "FootR") node["name"] = "foot.R";
         },
         "skins[0].joints", "lacks the bone FootR"},
    };
    const std::string file = "models/clothes/default_top.glb";
    const auto rules = GarmentModelRules(kContent);
    for (const Replacement& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent content;
        GlbParts glb = GlbParts::Read(kContent / file);
        c.breakIt(glb);
        fs::create_directories((content.Root() / file).parent_path());
        glb.Write(content.Root() / file);
        try {
            engine::LoadModel(content.Root() / file, file, rules);
            ADD_FAILURE() << "the full check took it";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_EQ(e.Entry(), c.entry) << e.what();
            EXPECT_NE(e.Rule().find(c.rule), std::string::npos) << e.what();
        }
    }
}

// The catalogue, the garments, their icons and the record of them.
void CopyIconContent(const TempContent& content) {
    for (const char* file : {"data/ResLib/ResLib.json", "models/clothes/icons.json"}) {
        fs::create_directories((content.Root() / file).parent_path());
        fs::copy_file(kContent / file, content.Root() / file);
    }
    for (const GarmentModel& g : GarmentModels(kContent)) fs::copy_file(kContent / g.file, content.Root() / g.file);
    fs::create_directories(content.Root() / "sprites");
    std::ifstream in(kContent / "models/clothes/icons.json");
    const nlohmann::json record = nlohmann::json::parse(in);
    for (const auto& [piece, icon] : record["icons"].items())
        fs::copy_file(kContent / icon["picture"].get<std::string>(), content.Root() / icon["picture"].get<std::string>());
}

TEST(Garments, AnIconMadeFromAnOlderModelIsRefused) {
    engine::ContentReport committed(engine::ContentReport::Mode::ListAll);
    CheckGarmentIcons(kContent, committed);
    EXPECT_TRUE(committed.Problems().empty()) << committed.Problems().front().what()
                                              << " (SDL_VIDEODRIVER=offscreen make-icons content)";

    TempContent content;
    CopyIconContent(content);
    // The top changes by one byte of its binary chunk; its icon stays as it was.
    const fs::path top = content.Root() / "models/clothes/default_top.glb";
    std::fstream bytes(top, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekg(-1, std::ios::end);
    const char last = static_cast<char>(bytes.get());
    bytes.seekp(-1, std::ios::end);
    bytes.put(static_cast<char>(last ^ 1));
    bytes.close();
    engine::ContentReport report(engine::ContentReport::Mode::ListAll);
    CheckGarmentIcons(content.Root(), report);
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_EQ(report.Problems()[0].File(), "models/clothes/icons.json");
    EXPECT_EQ(report.Problems()[0].Entry(), "icons.default_top.model");
    EXPECT_NE(report.Problems()[0].Rule().find("was made from an older models/clothes/default_top.glb"), std::string::npos);
}

TEST(Garments, ABodyUnderGarmentsDrawsOnlyWhatTheyLeaveUncovered) {
    const auto body = Load("models/Player.glb", CharacterModelRules());
    const auto top = Load("models/clothes/default_top.glb", GarmentModelRules(kContent));
    const auto& covers = top.materials[static_cast<std::size_t>(top.primitives[0].material)].covers;
    ASSERT_FALSE(covers.empty());
    std::size_t dropped = 0;
    for (const auto& part : body.primitives) {
        const auto kept = engine::UncoveredIndices(body, part, covers);
        dropped += part.indices.size() - kept.size();
        EXPECT_EQ(engine::UncoveredIndices(body, part, {}), part.indices);
        // Every triangle kept touches a region the top leaves bare.
        for (std::size_t t = 0; t < kept.size(); t += 3) {
            bool bare = false;
            for (std::size_t k = 0; k < 3; ++k)
                bare = bare || std::find(covers.begin(), covers.end(), body.regions[part.regions[kept[t + k]]]) == covers.end();
            EXPECT_TRUE(bare);
        }
    }
    EXPECT_GT(dropped, 0u) << "the top hides the skin under it";
}

// A hat over the crown leaves out the hair above its rim, so nothing pokes through it: the hair
// still drawn reaches above the rim only by the triangles that cross it.
TEST(Garments, AHatOverTheCrownDrawsNoHairAboveItsRim) {
    std::size_t hats = 0;
    for (const char* wearer : {"models/Player.glb", "models/Npc.glb"}) {
        const auto body = Load(wearer, CharacterModelRules());
        for (const GarmentModel& g : GarmentModels(kContent)) {
            const auto hat = Load(g.file, GarmentModelRules(kContent));
            const float rim = hat.materials.front().hidesHairAbove;
            if (g.piece.find("_hat_") == std::string::npos || !std::isfinite(rim)) continue;
            SCOPED_TRACE(std::string(wearer) + " in " + g.piece);
            ++hats;
            std::size_t hair = 0, dropped = 0;
            for (const auto& part : body.primitives) {
                const auto kept = engine::UncoveredIndices(body, part, {}, rim);
                if (!body.IsHair(part)) {
                    EXPECT_EQ(kept, part.indices) << "only hair is left out";
                    continue;
                }
                ++hair;
                dropped += part.indices.size() - kept.size();
                for (std::size_t t = 0; t < kept.size(); t += 3) {
                    float low = 1e9f;
                    for (std::size_t k = 0; k < 3; ++k) low = std::min(low, part.positions[kept[t + k]].y);
                    EXPECT_LE(low, rim);
                }
            }
            EXPECT_EQ(hair, 1u);
            EXPECT_GT(dropped, 0u) << "the crown's hair goes under the hat";
        }
    }
    EXPECT_EQ(hats, 8u) << "the sunhat, beanie, cowboy hat and cap on both girls";
}

TEST(Garments, AnIconWhosePictureIsNoSpriteIsRefused) {
    const struct {
        const char* what;
        nlohmann::json picture;
    } cases[] = {
        {"missing", "sprites/no_such_icon.png"},
        {"outside the sprites", "sprites/../models/clothes/default_top.glb"},
        {"not a picture", "sprites/default_top"},
        {"not a name", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent content;
        CopyIconContent(content);
        const fs::path record = content.Root() / "models/clothes/icons.json";
        nlohmann::json icons = nlohmann::json::parse(std::ifstream(record));
        icons["icons"]["default_top"]["picture"] = c.picture;
        std::ofstream(record) << icons.dump(1);
        engine::ContentReport report(engine::ContentReport::Mode::ListAll);
        CheckGarmentIcons(content.Root(), report);
        ASSERT_EQ(report.Problems().size(), 1u);
        EXPECT_EQ(report.Problems()[0].Entry(), "icons.default_top.picture");
    }
}

} // namespace
