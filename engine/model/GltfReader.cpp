/*
 * Turns the bytes of a binary glTF into a SkinnedModel: bones, skinned primitives, expressions,
 * regions and materials. LoadModel reads the disk and hands over to ReadModel, which checks the
 * JSON, decodes compressed views, lets tinygltf parse the result and then fills the model step by
 * step. The order matters: the bones yield the bind matrix that places the vertices, and the
 * regions must exist before materials can name them. Content that breaks a rule ends in a
 * ContentError naming the model, the entry and the rule, so no half-filled model is returned.
 * CheckModelHeader applies the JSON checks alone, without loading vertices.
 */
#include "engine/model/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "engine/model/TinyGltf.h"

#include "engine/assets/ContentError.h"
#include "engine/model/Accessors.h"
#include "engine/model/GlbFile.h"
#include "engine/model/MeshoptGlb.h"
#include "engine/model/Regions.h"

namespace engine {
namespace {

// Ends the load by throwing, so the code after a failed check may rely on the rule it tested. The
// entry is the place inside the model, such as nodes[3].children, and the rule completes a
// sentence about it.
[[noreturn]] void Refuse(const std::string& name, const std::string& entry, const std::string& rule) {
    throw ContentError(name, entry, rule);
}

// The size is compared with the budget before the buffer is allocated, so an oversized file costs
// no memory.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, const std::string& name, std::size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path)) Refuse(name, "(file)", "cannot be opened");
    if (size > maxBytes) Refuse(name, "(file)", std::to_string(size) + " bytes are over the budget of " + std::to_string(maxBytes));
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    // A read that gets fewer bytes than the size measured above sets the stream's fail state, so a
    // file that shrank in between is refused rather than returned with a tail of zeros.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) Refuse(name, "(file)", "cannot be read");
    return bytes;
}

// What the library's callbacks saw: it must read no file, and a picture is only measured.
struct Loading {
    // Both stay empty unless the image callback refuses a picture; ReadModel tests problemRule to
    // tell that refusal from the library's own errors.
    std::string problemEntry, problemRule;
    // Summed over the images of one load, and compared with the budget only after parsing has
    // ended.
    std::uint64_t pixels = 0;
};

// These callbacks answer without touching the disk: no file exists, a path comes back unchanged,
// and reads and writes fail with a message where the library gives a place for one.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool ReadNoFile(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err) *err = "reading a file is refused";
    return false;
}
bool WriteNoFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "writing a file is refused";
    return false;
}

// A PNG's size from its header; the renderer decodes it when it uploads the texture.
bool MeasurePicture(tinygltf::Image* image, const int index, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void* user) {
    // The pointer is the Loading that ReadModel registered with SetImageLoader; it must outlive
    // the parse.
    auto& loading = *static_cast<Loading*>(user);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so the comparison and the two words read below stay inside the
    // buffer: the height ends at byte 23, hence 24.
    if (size < 24 || std::memcmp(bytes, signature, 8) != 0) {
        loading.problemEntry = "images[" + std::to_string(index) + "]";
        loading.problemRule = "is not a PNG";
        return false;
    }
    // PNG stores its numbers with the high byte first, so the bytes 00 00 04 00 give 1024.
    const auto word = [&](int at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    // Two 32-bit values multiplied in 64 bits cannot overflow. A picture of 1024 by 1024 adds
    // 1048576 pixels.
    const std::uint64_t width = word(16), height = word(20);
    // Capped, so a file's worth of huge headers cannot wrap the sum.
    loading.pixels += std::min<std::uint64_t>(width * height, std::uint64_t{1} << 40);
    // The image's fields are signed ints, so a larger header value is clamped here; the pixel
    // count above used the unclamped sizes.
    image->width = static_cast<int>(std::min<std::uint64_t>(width, INT32_MAX));
    image->height = static_cast<int>(std::min<std::uint64_t>(height, INT32_MAX));
    // Keeps the encoded PNG bytes, not pixels, so memory use follows the file's size and not the
    // dimensions its header claims.
    image->image.assign(bytes, bytes + size);
    return true;
}

// The node's transform relative to its parent. A full matrix wins over the separate translation,
// rotation and scale.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        // glTF and glm both store matrices column by column, so the 16 numbers are copied in order
        // without a transpose.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved:
    // with scale 2 and translation 5 along x, x = 1 becomes 7. A part the node lacks leaves the
    // matrix as it was.
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3) m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF lists a quaternion as x, y, z, w while glm's constructor takes w first, hence index 3
    // before 0. Normalizing keeps a rotation of inexact length from adding scale.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::normalize(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                                     static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

bool Finite(const glm::mat4& m) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(glm::value_ptr(m)[i])) return false;
    return true;
}

// Each node's parent, refusing a node with two parents or a loop.
std::vector<int> Parents(const tinygltf::Model& model, const std::string& name) {
    // -1 marks a node without a parent, which is where the climbs in Global and ReadBones stop.
    std::vector<int> parent(model.nodes.size(), -1);
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        for (int child : model.nodes[i].children) {
            const std::string entry = "nodes[" + std::to_string(i) + "].children";
            if (child < 0 || static_cast<std::size_t>(child) >= model.nodes.size())
                Refuse(name, entry, "names a node that does not exist");
            // This also refuses a child listed twice by the same node, since its slot is already
            // taken the second time.
            if (parent[static_cast<std::size_t>(child)] != -1)
                Refuse(name, entry, "node " + std::to_string(child) + " has two parents");
            parent[static_cast<std::size_t>(child)] = static_cast<int>(i);
        }
    // Climbs from each node to its root. Without a loop a climb visits at most as many nodes as
    // there are, so with 3 nodes a fourth step proves a loop. Global and ReadBones climb without
    // such a limit and rely on this check.
    for (std::size_t i = 0; i < parent.size(); ++i) {
        std::size_t steps = 0;
        for (int at = static_cast<int>(i); at != -1; at = parent[static_cast<std::size_t>(at)])
            if (++steps > parent.size()) Refuse(name, "nodes[" + std::to_string(i) + "]", "is its own ancestor");
    }
    return parent;
}

// The node's transform in model space. It climbs from the node to its root and puts each parent on
// the left, giving root * ... * parent * node. The parent list must come from Parents, or the
// climb may not end.
glm::mat4 Global(const tinygltf::Model& model, const std::vector<int>& parent, int node) {
    glm::mat4 m(1.0f);
    for (int at = node; at != -1; at = parent[static_cast<std::size_t>(at)])
        m = LocalMatrix(model.nodes[static_cast<std::size_t>(at)]) * m;
    return m;
}

// Fills out.bones in the order of the skin's joints, so a joint number in JOINTS_0 is directly an
// index into out.bones. Also sets bind, the one matrix that takes mesh vertices to the rest pose.
// Only the first skin is read. With no joints, bind keeps the caller's value.
void ReadBones(const tinygltf::Model& model, const std::string& name, SkinnedModel& out, glm::mat4& bind) {
    if (model.skins.empty()) Refuse(name, "skins", "has no skin: a character is a skinned mesh");
    const tinygltf::Skin& skin = model.skins[0];
    const std::vector<int> parent = Parents(model, name);
    // Maps a node to its place among the joints; -1 means the node is no bone. A node listed twice
    // would need two places, so it is refused.
    std::vector<int> boneOfNode(model.nodes.size(), -1);
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const int node = skin.joints[j];
        if (node < 0 || static_cast<std::size_t>(node) >= model.nodes.size())
            Refuse(name, "skins[0].joints", "names a node that does not exist");
        if (boneOfNode[static_cast<std::size_t>(node)] != -1)
            Refuse(name, "skins[0].joints", "lists node " + std::to_string(node) + " twice");
        boneOfNode[static_cast<std::size_t>(node)] = static_cast<int>(j);
    }
    std::vector<double> inverse;
    // A skin may leave these matrices out; the list then stays empty and each joint below uses the
    // identity.
    if (skin.inverseBindMatrices >= 0)
        inverse = ReadAccessor(model, skin.inverseBindMatrices, 16, name, "skins[0].inverseBindMatrices");
    if (!inverse.empty() && inverse.size() != skin.joints.size() * 16)
        Refuse(name, "skins[0].inverseBindMatrices", "does not hold one matrix per joint");
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const int node = skin.joints[j];
        const tinygltf::Node& n = model.nodes[static_cast<std::size_t>(node)];
        ModelBone bone;
        bone.name = n.name;
        // Finds the nearest ancestor that is itself a joint, skipping nodes that only group. If
        // joint 0 holds a plain node that holds joint 1, the parent of joint 1 is 0. A bone may
        // therefore come before its parent in the list.
        int up = parent[static_cast<std::size_t>(node)];
        while (up != -1 && boneOfNode[static_cast<std::size_t>(up)] == -1) up = parent[static_cast<std::size_t>(up)];
        bone.parent = up == -1 ? -1 : boneOfNode[static_cast<std::size_t>(up)];
        if (n.translation.size() == 3) bone.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
        if (n.rotation.size() == 4)
            bone.rotation = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        if (n.scale.size() == 3) bone.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        // Taken from the whole node chain, so transforms of ancestors that are no bones count too.
        bone.rest = Global(model, parent, node);
        glm::mat4 ibm(1.0f);
        if (!inverse.empty())
            for (int i = 0; i < 16; ++i) glm::value_ptr(ibm)[i] = static_cast<float>(inverse[j * 16 + static_cast<std::size_t>(i)]);
        const std::string entry = "bone " + bone.name;
        // Tested before the comparison below, because a NaN compares as false there and would pass
        // for a match.
        if (!Finite(bone.rest)) Refuse(name, entry, "has a rest pose that is not finite");
        // The skin binds each vertex where the bones stand at rest: then the game's bones,
        // posed from that rest, move the mesh as the rig moves them.
        const glm::mat4 atBind = bone.rest * ibm;
        if (j == 0) bind = atBind;
        // One matrix must serve the whole mesh, so each joint has to give the same result as the
        // first. The tolerance grows with the value: an entry of 0 may differ by 0.001, an entry
        // of 1 by 0.002, an entry of 9 by 0.01.
        for (int i = 0; i < 16; ++i)
            if (std::abs(glm::value_ptr(atBind)[i] - glm::value_ptr(bind)[i]) > 1e-3f * (1.0f + std::abs(glm::value_ptr(bind)[i])))
                Refuse(name, entry, "its inverse bind matrix does not match its rest pose: the skin is bound in another pose");
        out.bones.push_back(std::move(bone));
    }
}

// Reads the morph target names from the mesh's extras in the raw JSON. Missing or misshapen extras
// give an empty list, which ReadMeshes refuses if the mesh has targets. A name that is no string
// becomes an empty one, so the later names keep their positions.
std::vector<std::string> TargetNames(const nlohmann::json& json, std::size_t mesh) {
    std::vector<std::string> names;
    const auto meshes = json.value("meshes", nlohmann::json::array());
    if (!meshes.is_array() || mesh >= meshes.size() || !meshes[mesh].is_object()) return names;
    const auto extras = meshes[mesh].value("extras", nlohmann::json::object());
    if (!extras.is_object() || !extras.contains("targetNames") || !extras["targetNames"].is_array()) return names;
    for (const auto& n : extras["targetNames"]) names.push_back(n.is_string() ? n.get<std::string>() : std::string());
    return names;
}

// The index counts vertices, not numbers: i = 2 reads v[6], v[7] and v[8]. There is no bounds
// check, so the caller must have compared the list's size with the vertex count.
glm::vec3 Vec3At(const std::vector<double>& v, std::size_t i) {
    return {static_cast<float>(v[i * 3]), static_cast<float>(v[i * 3 + 1]), static_cast<float>(v[i * 3 + 2])};
}
glm::vec4 Vec4At(const std::vector<double>& v, std::size_t i) {
    return {static_cast<float>(v[i * 4]), static_cast<float>(v[i * 4 + 1]), static_cast<float>(v[i * 4 + 2]),
            static_cast<float>(v[i * 4 + 3])};
}

// Returns the accessor's index, or -1 when the primitive lacks the attribute; callers treat a
// negative value as absent.
int Attribute(const tinygltf::Primitive& p, const char* key) {
    const auto it = p.attributes.find(key);
    return it == p.attributes.end() ? -1 : it->second;
}

ModelPrimitive ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, const std::string& name,
                             const std::string& at, const glm::mat4& bind, const ModelRules& rules) {
    // Builds one primitive with its vertices already moved to the rest pose. POSITION sets the
    // vertex count, and the other vertex lists must match it. ReadBones must have run, since bind
    // and the skin's joints are used here.
    ModelPrimitive out;
    // A mode of -1 is accepted as triangles too.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        Refuse(name, at, "draws no triangles (mode " + std::to_string(p.mode) + ")");
    // A primitive without a material has -1 and passes; ReadModel refuses it later if the rules
    // list patterns.
    if (p.material >= static_cast<int>(model.materials.size())) Refuse(name, at + ".material", "names a material that does not exist");
    if (Attribute(p, "JOINTS_1") >= 0 || Attribute(p, "WEIGHTS_1") >= 0) Refuse(name, at, "moves a vertex with more than four joints");
    out.material = p.material;
    const int position = Attribute(p, "POSITION"), joints = Attribute(p, "JOINTS_0"), weights = Attribute(p, "WEIGHTS_0");
    if (position < 0) Refuse(name, at, "has no POSITION");
    if (joints < 0 || weights < 0) Refuse(name, at, "is not skinned (JOINTS_0 and WEIGHTS_0)");
    const auto pos = ReadAccessor(model, position, 3, name, at + ".POSITION");
    const std::size_t count = pos.size() / 3;
    // Each triangle uses at most three vertices of its own, so a budget of 1000 triangles never
    // needs more than 3000 vertices.
    if (count > rules.maxTriangles * 3)
        Refuse(name, at + ".POSITION", std::to_string(count) + " vertices are more than the triangle budget needs");
    // Normals need the inverse transpose to stay at right angles to the surface when bind scales
    // unevenly. Positions take the full matrix, and morph offsets take turn, because an offset
    // must not pick up the translation.
    const glm::mat3 turn = glm::mat3(bind), normalTurn = glm::inverseTranspose(turn);
    for (std::size_t i = 0; i < count; ++i) out.positions.push_back(glm::vec3(bind * glm::vec4(Vec3At(pos, i), 1.0f)));
    const auto sized = [&](const std::vector<double>& v, std::size_t components, const std::string& key) {
        if (v.size() != count * components) Refuse(name, at + "." + key, "does not hold one value per vertex");
    };
    if (const int normal = Attribute(p, "NORMAL"); normal >= 0) {
        const auto n = ReadAccessor(model, normal, 3, name, at + ".NORMAL");
        sized(n, 3, "NORMAL");
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec3 turned = normalTurn * Vec3At(n, i);
            // Normalizing a zero vector would divide by zero and store NaN, so such a normal
            // points up instead.
            out.normals.push_back(glm::length(turned) > 0 ? glm::normalize(turned) : glm::vec3(0, 1, 0));
        }
    }
    if (const int color = Attribute(p, "COLOR_0"); color >= 0) {
        // The index is tested before the accessor is looked up, so a wrong one goes on to
        // ReadAccessor instead of reading past the list. Colours of three components get an alpha
        // of 1.
        const bool rgb = static_cast<std::size_t>(color) < model.accessors.size() &&
                         model.accessors[static_cast<std::size_t>(color)].type == TINYGLTF_TYPE_VEC3;
        const auto c = ReadAccessor(model, color, rgb ? 3 : 4, name, at + ".COLOR_0");
        sized(c, rgb ? 3 : 4, "COLOR_0");
        for (std::size_t i = 0; i < count; ++i) out.colors.push_back(rgb ? glm::vec4(Vec3At(c, i), 1.0f) : Vec4At(c, i));
    }
    const auto j = ReadAccessor(model, joints, 4, name, at + ".JOINTS_0");
    const auto w = ReadAccessor(model, weights, 4, name, at + ".WEIGHTS_0");
    sized(j, 4, "JOINTS_0");
    sized(w, 4, "WEIGHTS_0");
    const std::size_t boneCount = model.skins.at(0).joints.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::uint16_t, 4> index{};
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const double joint = j[i * 4 + k], weight = w[i * 4 + k];
            // The joint must be a whole number inside the skin: with 20 bones, 19 passes while 20
            // and 1.5 are refused. The same limit lets the number index out.bones later.
            if (joint < 0 || joint >= static_cast<double>(boneCount) || joint != std::floor(joint))
                Refuse(name, at + ".JOINTS_0",
                       "vertex " + std::to_string(i) + " names joint " + std::to_string(static_cast<long long>(joint)) +
                           ", past the skin's " + std::to_string(boneCount));
            if (weight < 0) Refuse(name, at + ".WEIGHTS_0", "vertex " + std::to_string(i) + " has a negative weight");
            index[k] = static_cast<std::uint16_t>(joint);
            sum += weight;
        }
        // Leaves room for rounding: a sum of 0.995 passes and 1.02 is refused. The weights are
        // stored as read, not rescaled to 1.
        if (std::abs(sum - 1.0) > 0.01)
            Refuse(name, at + ".WEIGHTS_0", "vertex " + std::to_string(i) + "'s weights sum to " + std::to_string(sum) + ", not 1");
        out.joints.push_back(index);
        out.weights.push_back(Vec4At(w, i));
    }
    if (p.indices >= 0) {
        // Refused before reading: a file's worth of indexes is far more than any budget.
        if (static_cast<std::size_t>(p.indices) < model.accessors.size() &&
            model.accessors[static_cast<std::size_t>(p.indices)].count / 3 > rules.maxTriangles)
            Refuse(name, at,
                   std::to_string(model.accessors[static_cast<std::size_t>(p.indices)].count / 3) +
                       " triangles are over the budget of " + std::to_string(rules.maxTriangles));
        // Each index must name a vertex read above: with 24 vertices, 23 is the last that passes.
        for (double v : ReadAccessor(model, p.indices, 1, name, at + ".indices")) {
            if (v >= static_cast<double>(count))
                Refuse(name, at + ".indices",
                       "names vertex " + std::to_string(static_cast<long long>(v)) + " of " + std::to_string(count));
            out.indices.push_back(static_cast<std::uint32_t>(v));
        }
    } else {
        // Without an index list the vertices are used in order, so 0, 1, 2 make the first
        // triangle.
        for (std::size_t i = 0; i < count; ++i) out.indices.push_back(static_cast<std::uint32_t>(i));
    }
    // Also covers the list without indices: 7 vertices would leave one over. The triangle count in
    // ReadMeshes divides by 3 and relies on this.
    if (out.indices.size() % 3 != 0) Refuse(name, at + ".indices", "do not make whole triangles");
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        const std::string entry = at + ".targets[" + std::to_string(t) + "]";
        // Starts at zero, so a target that moves no positions still fills its slot and the morphs
        // stay in step with the expression names.
        std::vector<glm::vec3> moves(count, glm::vec3(0.0f));
        if (const auto it = p.targets[t].find("POSITION"); it != p.targets[t].end()) {
            const auto d = ReadAccessor(model, it->second, 3, name, entry + ".POSITION");
            // The helper puts the primitive's path in front again, so it is cut off here:
            // meshes[0].primitives[0].targets[2] is passed on as targets[2].
            sized(d, 3, entry.substr(at.size() + 1) + ".POSITION");
            for (std::size_t i = 0; i < count; ++i) moves[i] = turn * Vec3At(d, i);
        }
        out.morphs.push_back(std::move(moves));
    }
    return out;
}

void ReadMeshes(const tinygltf::Model& model, const nlohmann::json& json, const std::string& name, const glm::mat4& bind,
                const ModelRules& rules, SkinnedModel& out) {
    // Tells the first mesh with morph targets, which sets the names, from later ones, which must
    // repeat them in the same order. An expression's index then means the same in each primitive.
    bool named = false;
    // Goes by node, not by mesh, so a mesh that two nodes hold is added twice and its triangles
    // count twice. The node's own transform is not applied; bind alone places the vertices.
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const tinygltf::Node& node = model.nodes[n];
        if (node.mesh < 0) continue;
        const std::string entry = "nodes[" + std::to_string(n) + "]";
        if (static_cast<std::size_t>(node.mesh) >= model.meshes.size()) Refuse(name, entry, "names a mesh that does not exist");
        // Only skin 0 was read into bones, so a mesh with no skin or another one has no matching
        // joints.
        if (node.skin != 0) Refuse(name, entry, "holds a mesh that is not bound to the character's skin");
        const tinygltf::Mesh& mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
        const std::string at = "meshes[" + std::to_string(node.mesh) + "]";
        const auto names = TargetNames(json, static_cast<std::size_t>(node.mesh));
        for (std::size_t i = 0; i < mesh.primitives.size(); ++i) {
            const std::string pat = at + ".primitives[" + std::to_string(i) + "]";
            if (!mesh.primitives[i].targets.empty() && names.size() != mesh.primitives[i].targets.size())
                Refuse(name, at + ".extras.targetNames", "does not name each expression (morph target)");
            if (!mesh.primitives[i].targets.empty()) {
                if (named && names != out.expressions)
                    Refuse(name, at + ".extras.targetNames", "names the expressions differently from another mesh");
                out.expressions = names;
                named = true;
            }
            out.primitives.push_back(ReadPrimitive(model, mesh.primitives[i], name, pat, bind, rules));
            if (!out.primitives.back().morphs.empty() && out.primitives.back().morphs.size() != out.expressions.size())
                Refuse(name, pat, "has another number of expressions than its mesh");
            out.triangles += out.primitives.back().indices.size() / 3;
            // The budget is for the whole model: with 1000 allowed, two primitives of 600 each
            // pass on their own, but the second brings the total to 1200 and is refused.
            if (out.triangles > rules.maxTriangles)
                Refuse(name, pat,
                       std::to_string(out.triangles) + " triangles are over the budget of " + std::to_string(rules.maxTriangles));
        }
    }
    if (out.primitives.empty()) Refuse(name, "meshes", "has no skinned mesh to draw");
    // A primitive without the expressions stays still while they play.
    for (auto& p : out.primitives)
        if (p.morphs.empty()) p.morphs.assign(out.expressions.size(), std::vector<glm::vec3>(p.positions.size(), glm::vec3(0.0f)));
}

void ReadGarmentExtras(const nlohmann::json& json, std::size_t index, const std::string& name, const ModelRules& rules,
                       SkinnedModel& out) {
    // The material must already be in out.materials at this index, and out.regions must be filled
    // for the check of covers.
    ModelMaterial& material = out.materials[index];
    const std::string entry = "materials[" + std::to_string(index) + "].extras";
    // Copies the extras out of the JSON; a material without any gets an empty object, so each key
    // below counts as missing.
    const auto extras = json.value("materials", nlohmann::json::array())[index].value("extras", nlohmann::json::object());
    if (!extras.is_object()) Refuse(name, entry, "is not an object");
    const auto text = [&](const char* key) {
        if (!extras.contains(key)) return std::string();
        if (!extras[key].is_string()) Refuse(name, entry + "." + key, "is not a string");
        return extras[key].get<std::string>();
    };
    material.pattern = text("pattern");
    std::istringstream covers(text("covers"));
    // Splits the string at white space, so extra spaces do no harm and a missing or empty string
    // adds no region.
    for (std::string region; covers >> region;) {
        if (out.RegionIndex(region) < 0)
            Refuse(name, entry + ".covers", "names the region " + region + ", which no bone of the skin makes");
        material.covers.push_back(region);
    }
    if (extras.contains("hidesHairAbove")) {
        // The test is written as not within the range, so a value that compares false, such as
        // NaN, is refused too. Both ends pass: 10 is accepted, 10.5 is not.
        const auto& height = extras["hidesHairAbove"];
        // Within the tallest character's reach: a number past it is refused, never clamped.
        if (!height.is_number() || !(height.get<double>() >= 0.0 && height.get<double>() <= 10.0))
            Refuse(name, entry + ".hidesHairAbove", "is not a height from 0 to 10 metres");
        material.hidesHairAbove = height.get<float>();
    }
    // Without a list of patterns the material need not name one, though what was read above is
    // kept.
    if (rules.patterns.empty()) return;
    if (material.pattern.empty())
        Refuse(name, entry + ".pattern", "is missing: a garment's material names the game material that patterns it");
    if (std::find(rules.patterns.begin(), rules.patterns.end(), material.pattern) == rules.patterns.end())
        Refuse(name, entry + ".pattern", "names " + material.pattern + ", which is no game material");
}

} // namespace

// Compares names in bone order and returns -1 when none fits; if two bones share a name, the first
// is found.
int SkinnedModel::BoneIndex(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

void CheckModelHeader(const std::filesystem::path& path, const std::string& name, const ModelRules& rules) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path)) Refuse(name, "(file)", "cannot be opened");
    if (size > rules.maxBytes)
        Refuse(name, "(file)", std::to_string(size) + " bytes are over the budget of " + std::to_string(rules.maxBytes));
    // The header and the JSON chunk only; the vertices stay on disk.
    std::ifstream in(path, std::ios::binary);
    // A .glb starts with a 12-byte header, then the first chunk's length and type at 4 bytes each,
    // 20 in all. The length sits at bytes 12 to 15, low byte first.
    std::vector<std::uint8_t> head(20);
    if (!in.read(reinterpret_cast<char*>(head.data()), 20) || std::memcmp(head.data(), "glTF", 4) != 0)
        Refuse(name, "header", "is not a glTF binary (.glb)");
    const std::size_t jsonLength = head[12] | head[13] << 8 | head[14] << 16 | static_cast<std::size_t>(head[15]) << 24;
    // The 20 bytes were read, so the subtraction cannot wrap. Testing the length here keeps a
    // false one from growing the buffer beyond the file's size.
    if (jsonLength > size - 20) Refuse(name, "header", "has no JSON chunk inside the file");
    head.resize(20 + jsonLength);
    if (!in.read(reinterpret_cast<char*>(head.data() + 20), static_cast<std::streamsize>(jsonLength)))
        Refuse(name, "(file)", "cannot be read");
    // The buffer ends after the JSON, so the file's real size is passed separately.
    CheckGlbJson(ParseGlb(head, size, name).json, name, rules);
}

SkinnedModel LoadModel(const std::filesystem::path& path, const std::string& name, const ModelRules& rules) {
    const auto bytes = ReadFile(path, name, rules.maxBytes);
    return ReadModel(bytes, name, rules);
}

SkinnedModel ReadModel(std::span<const std::uint8_t> bytes, const std::string& name, const ModelRules& rules) {
    // Tested here as well as in ReadFile, because a caller may pass bytes that did not come
    // through LoadModel.
    if (bytes.size() > rules.maxBytes)
        Refuse(name, "(file)", std::to_string(bytes.size()) + " bytes are over the budget of " + std::to_string(rules.maxBytes));
    const GlbFile glb = ParseGlb(bytes, bytes.size(), name);
    CheckGlbJson(glb.json, name, rules);

    tinygltf::TinyGLTF gltf;
    Loading loading;
    gltf.SetFsCallbacks({&NoFileExists, &SamePath, &ReadNoFile, &WriteNoFile, nullptr});
    gltf.SetImageLoader(&MeasurePicture, &loading);
    tinygltf::Model model;
    std::string err, warn;
    // Empty when nothing was compressed, and then the caller's bytes are parsed as they are. The
    // vector must live until the parse is over, since the span below only points into it.
    const std::vector<std::uint8_t> decoded = DecodeMeshoptViews(glb, name, rules.maxDecodedBytes);
    const std::span<const std::uint8_t> whole = decoded.empty() ? bytes : std::span<const std::uint8_t>(decoded);
    if (!gltf.LoadBinaryFromMemory(&model, &err, &warn, whole.data(), static_cast<unsigned>(whole.size()))) {
        // The callback's reason names the image, so it goes before the library's text, of which
        // only the first line is kept.
        if (!loading.problemRule.empty()) Refuse(name, loading.problemEntry, loading.problemRule);
        Refuse(name, "(file)", "is not a glTF the game can read: " + err.substr(0, err.find('\n')));
    }
    if (loading.pixels > rules.maxTexturePixels)
        Refuse(name, "images",
               std::to_string(loading.pixels) + " texture pixels are over the budget of " + std::to_string(rules.maxTexturePixels));

    SkinnedModel out;
    out.texturePixels = static_cast<std::size_t>(loading.pixels);
    glm::mat4 bind(1.0f);
    ReadBones(model, name, out, bind);
    // The JSON from before decoding still serves here: decoding rewrites buffers, views and
    // extension lists, not meshes or materials, so the indexes agree with the parsed model.
    ReadMeshes(model, glb.json, name, bind, rules, out);
    // The regions come from the finished bones, and each primitive's vertex regions are worked out
    // after its joints and weights are in place.
    out.regions = RegionNames(out.bones);
    for (auto& p : out.primitives) p.regions = VertexRegions(out, p);
    for (std::size_t m = 0; m < model.materials.size(); ++m) {
        // A factor that does not have four numbers falls back to opaque white.
        const auto& f = model.materials[m].pbrMetallicRoughness.baseColorFactor;
        out.materials.push_back(
            {model.materials[m].name, f.size() == 4 ? glm::vec4(f[0], f[1], f[2], f[3]) : glm::vec4(1.0f), {}, {}});
        ReadGarmentExtras(glb.json, m, name, rules, out);
    }
    if (!rules.patterns.empty())
        for (std::size_t i = 0; i < out.primitives.size(); ++i)
            if (out.primitives[i].material < 0)
                Refuse(name, "primitive " + std::to_string(i), "has no material: a garment names its pattern on its materials");
    // The model may have more expressions than the rules ask for; only a missing one is refused.
    for (const std::string& expression : rules.expressions)
        if (std::find(out.expressions.begin(), out.expressions.end(), expression) == out.expressions.end())
            Refuse(name, "meshes", "lacks the expression " + expression + " (a morph target of that name)");
    return out;
}

} // namespace engine
