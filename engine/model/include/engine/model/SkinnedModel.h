#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A character read from a glTF binary, in the bind pose: positions are in skeleton space (feet
// on y = 0, facing +z), whatever quantisation the file used, so each bone's inverse bind matrix
// is the inverse of its rest frame.
struct ModelBone {
    std::string name;
    int parent = -1; // index into SkinnedModel::bones; -1 for the root
    glm::vec3 translation{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    glm::mat4 rest{1.0f}; // skeleton space
};

// What a garment wears and hides. Every vertex of a model lies in a body region: the bone that
// moves it most, split at its middle into "<bone>.near" and "<bone>.far" when the bone has one
// child (the upper arm, the shin), else "<bone>" whole (the hips, the chest, a hand). A garment
// file's materials carry extras {"pattern": "<game material>", "covers": "<region> <region>..."}:
// its mesh is drawn in that material, and every vertex of a covered region of the body lies
// under it in every pose the game plays, so a renderer dressing a body may drop the body's
// triangles whose three vertices all lie in covered regions (UncoveredIndices). The pattern
// names a file of content/data/Material ("cloth" is plain cloth) tinted by baseColor; garments
// carry no texture coordinates, so a pattern is laid out from the bind-pose positions.
// A hat that covers the crown also carries {"hidesHairAbove": <height>}: the wearer's hair (the
// primitives of a material whose name ends in "hair") is dropped wherever a triangle lies wholly
// above that height in the bind pose, so no lock or tail pokes out through the hat.
struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.0f};
    std::string pattern;             // empty for a character's own materials
    std::vector<std::string> covers; // region names
    float hidesHairAbove = std::numeric_limits<float>::infinity();

    bool IsHair() const;
};

// One draw: the vertices of one material.
struct ModelPrimitive {
    int material = -1;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;                   // empty when the file has none
    std::vector<glm::vec4> colors;                    // empty when the file has none
    std::vector<std::array<std::uint16_t, 4>> joints; // into SkinnedModel::bones
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;         // triangles
    std::vector<std::vector<glm::vec3>> morphs; // per expression, position offsets
    std::vector<std::uint16_t> regions;         // per vertex, into SkinnedModel::regions
};

struct SkinnedModel {
    std::vector<ModelBone> bones;
    std::vector<ModelMaterial> materials;
    std::vector<ModelPrimitive> primitives;
    std::vector<std::string> expressions; // the morph targets' names, in order
    std::vector<std::string> regions;     // the body regions its bones make
    std::size_t triangles = 0;
    std::size_t texturePixels = 0;

    int BoneIndex(const std::string& name) const;
    int RegionIndex(const std::string& name) const;
    // Whether the primitive is drawn in one of the hair's materials (a hat's brim cuts it).
    bool IsHair(const ModelPrimitive& primitive) const;
};

// A body primitive's triangles that keep a vertex outside the covered regions (names, as a
// garment's materials list them) and, for hair, a vertex at or below `hairAbove`: what still
// shows under the garments.
std::vector<std::uint32_t> UncoveredIndices(const SkinnedModel& body, const ModelPrimitive& primitive,
                                            const std::vector<std::string>& covered,
                                            float hairAbove = std::numeric_limits<float>::infinity());

// What the game asks of a character file: the bones its rig drives, the expressions its
// animators set, and what a phone can afford per model.
struct ModelRules {
    std::vector<std::string> bones;
    // Chains of bones the stage swings on springs, each named by its first bone.
    std::vector<std::vector<std::string>> springChains;
    std::vector<std::string> expressions;
    std::size_t maxBytes = 4u << 20;
    std::size_t maxDecodedBytes = 32u << 20; // what its compressed buffer views may decode to
    std::size_t maxTriangles = 30000;
    std::size_t maxBones = 64;
    std::size_t maxTexturePixels = 1024u * 1024u;
    // For a garment: the game materials its materials may name as their pattern. Empty for a
    // character, whose materials need none.
    std::vector<std::string> patterns;
};

} // namespace engine
