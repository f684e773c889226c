#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Patterns.h"
#include "engine/render/gles/LogOnce.h"

namespace engine {
class GameObject;
class ParticleEffect;
class SkinnedGarment;
class SkinnedMeshRenderer;
class World;
struct Mesh;
} // namespace engine

namespace engine::gles {

// One MeshRenderer as this frame draws it.
struct MeshItem {
    glm::mat4 model{1.0f};
    const Mesh* mesh = nullptr;
    Pattern pattern = Pattern::None;
    std::string sprite; // for Pattern::Sprite
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    glm::vec3 boundsMin{0.0f}; // world-space box around it
    glm::vec3 boundsMax{0.0f};
    bool mirrored = false; // a negative scale turns its triangles over
    const GameObject* object = nullptr;

    glm::vec3 Center() const { return (boundsMin + boundsMax) * 0.5f; }
    float Radius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
};

// One SkinnedMeshRenderer as this frame draws it, with the world pose of every object under its
// skeleton by name (the first of a name wins), which the pass matches to the model's joints,
// and the garments it wears (the active ones below it, on no deeper character).
struct SkinItem {
    const SkinnedMeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    std::vector<std::pair<std::string_view, glm::mat4>> bones;
    std::vector<const SkinnedGarment*> garments;
};

// An active StageLight, where it stands this frame.
struct LightItem {
    glm::vec3 position{0.0f};
    glm::vec3 color{0.0f}; // sRGB
    float intensity = 0.0f;
    float range = 0.0f;
};

// How much of a light is left at that distance: all of it up to 60% of its range, then fading
// to none at the range, as the skin shader fades it.
inline float LightReach(float distance, float range) {
    const float t = std::clamp((distance / std::max(range, 1e-3f) - 0.6f) / 0.4f, 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

// The strongest lights (at most kCharacterLights) whose range reaches a sphere; a light's
// strength is its intensity, faded as the shader fades it at the sphere's nearest point. Unused
// slots have no intensity.
constexpr int kCharacterLights = 2;
struct CharacterLights {
    LightItem lights[kCharacterLights];
};
CharacterLights LightsReaching(const std::vector<LightItem>& lights, const glm::vec3& center, float radius);

struct ShadowItem {
    glm::vec3 ground{0.0f}; // the disc's centre on the surface below
    float radius = 0.0f;
    float opacity = 0.0f;
};

// What one frame's 3D view draws, gathered once from the world (every camera reuses it): meshes,
// skinned characters, particle effects, shadows and stage lights from the active objects outside the flat trees (the UI's).
struct SceneList {
    std::vector<MeshItem> meshes;
    std::vector<SkinItem> skins;
    std::vector<const ParticleEffect*> particles;
    std::vector<ShadowItem> shadows;
    std::vector<LightItem> lights;

    static SceneList Gather(const World& world, const std::vector<const GameObject*>& flatTrees, LogOnce& log);
};

} // namespace engine::gles
