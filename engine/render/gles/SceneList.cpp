/*
 * Flattens a world's object trees into plain lists of meshes, skins, particles, lights and shadows
 * for drawing. Gather visits the roots depth first, passing each world matrix down, and places the
 * shadows last, because a shadow may fall on a mesh visited after it. The lists hold pointers to
 * the world's objects and components, so they must not be used after those are gone.
 * LightsReaching separately picks the strongest lights for one sphere.
 */
#include "engine/render/gles/SceneList.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/SkinnedGarment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StageLight.h"

namespace engine::gles {
namespace {

constexpr std::string_view kSpritePrefix = "sprite:";

struct PendingShadow {
    const BlobShadow* shadow;
    glm::vec3 position;
};

class Gatherer {
public:
    Gatherer(SceneList& list, const std::vector<const GameObject*>& flatTrees, LogOnce& log)
        : list_(list), flatTrees_(flatTrees), log_(log) {}

    // skin: the index of the skinned item whose skeleton this object is under, or -1; wearer:
    // the skinned item this object is anywhere below, or -1.
    void Visit(const GameObject& object, const glm::mat4& parent, int skin = -1, int wearer = -1) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        if (std::find(flatTrees_.begin(), flatTrees_.end(), &object) != flatTrees_.end()) return;
        const glm::mat4 model = parent * object.transform.LocalMatrix();
        // Skins are referred to by index, since a later push_back may move the list's elements.
        if (skin >= 0) list_.skins[static_cast<size_t>(skin)].bones.emplace_back(object.name, model);
        int skinned = -1;
        for (const auto& c : object.Components()) {
            if (c->IsDestroyed() || !c->IsEnabled()) continue;
            if (auto* renderer = dynamic_cast<const MeshRenderer*>(c)) Add(*renderer, object, model);
            else if (auto* character = dynamic_cast<const SkinnedMeshRenderer*>(c)) {
                skinned = static_cast<int>(list_.skins.size());
                list_.skins.push_back({character, model, {}, {}});
            } else if (auto* garment = dynamic_cast<const SkinnedGarment*>(c)) {
                // The wearer comes from an ancestor, so a garment on the same object as its
                // character is not matched to that character, and one with no wearer is left out.
                if (wearer >= 0) list_.skins[static_cast<size_t>(wearer)].garments.push_back(garment);
            } else if (auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
                if (effect->ParticleCount() > 0) list_.particles.push_back(effect);
            } else if (auto* shadow = dynamic_cast<const BlobShadow*>(c)) shadows_.push_back({shadow, glm::vec3(model[3])});
            else if (auto* light = dynamic_cast<const StageLight*>(c))
                list_.lights.push_back({glm::vec3(model[3]), light->color, light->intensity, light->range});
        }
        for (const auto& child : object.Children()) {
            // Only a direct child with the skeleton's name starts the bone list; everything below
            // it inherits the index and adds its own bone. Other children keep the skin they came
            // with, while all children take this character as wearer.
            const bool skeleton = skinned >= 0 && child->name == list_.skins[static_cast<size_t>(skinned)].renderer->skeleton;
            Visit(*child, model, skeleton ? skinned : skin, skinned >= 0 ? skinned : wearer);
        }
    }

    // Each shadow falls on the highest mesh top below it that is not its own object's.
    void PlaceShadows() {
        constexpr float kStandingSlack = 0.05f; // feet rest on the surface, not above it
        for (const PendingShadow& pending : shadows_) {
            const GameObject* owner = pending.shadow->gameObject();
            const glm::vec3 p = pending.position;
            float ground = -1e30f;
            for (const MeshItem& item : list_.meshes) {
                // Only mostly opaque meshes catch shadows. With the object at height 1.0, a top at
                // 1.04 still counts and one at 1.06 does not; of those that count, the highest
                // wins.
                if (item.color.a < 0.5f || item.boundsMax.y > p.y + kStandingSlack || item.boundsMax.y <= ground) continue;
                // The footprint is the world bounding box, so a round or turned mesh also catches
                // shadows at its empty corners.
                if (p.x < item.boundsMin.x || p.x > item.boundsMax.x || p.z < item.boundsMin.z || p.z > item.boundsMax.z) continue;
                if (item.object == owner || item.object->IsDescendantOf(owner)) continue;
                ground = item.boundsMax.y;
            }
            // Nothing lies below, so there is no shadow.
            if (ground < -1e29f) continue;
            const float radius = std::max(pending.shadow->radius, 0.0f);
            const float height = std::max(p.y - ground, 0.0f);
            // Rising, the disc spreads and fades; a few radii up it is gone.
            const float fade = 1.0f - std::clamp(height / (radius * 6.0f + 1e-4f), 0.0f, 1.0f);
            if (fade <= 0.0f || radius <= 0.0f) continue;
            // At radius 0.5 and height 1.5 the fade is about 0.5, so the disc grows to 0.625 at
            // half its opacity; at height 3 it is gone.
            list_.shadows.push_back(
                {{p.x, ground, p.z}, radius * (1.0f + 0.5f * (1.0f - fade)), std::clamp(pending.shadow->opacity, 0.0f, 1.0f) * fade});
        }
    }

private:
    void Add(const MeshRenderer& renderer, const GameObject& object, const glm::mat4& model) {
        MeshItem item;
        item.model = model;
        item.object = &object;
        item.mesh = FindMesh(renderer.mesh);
        if (!item.mesh) {
            log_.Warning("mesh:" + renderer.mesh,
                         object.Path() + ": MeshRenderer: no mesh is called \"" + renderer.mesh + "\"; it is drawn as a box");
            // The box itself must exist, because the bounds below read the mesh directly.
            item.mesh = FindMesh("box");
        }
        item.color = renderer.color;
        if (const Material* material = renderer.material.Get()) {
            item.color *= material->color;
            item.emission = material->emission;
            const std::string& texture = material->texture;
            // The rest of the name is the sprite, so "sprite:door" gives "door"; other names are
            // looked up as patterns.
            if (texture.starts_with(kSpritePrefix)) {
                item.pattern = Pattern::Sprite;
                item.sprite = texture.substr(kSpritePrefix.size());
            } else if (auto pattern = ParsePattern(texture)) {
                item.pattern = *pattern;
            } else {
                log_.Warning("pattern:" + texture, "material \"" + renderer.material.Name() + "\": no pattern is called \"" + texture +
                                                       "\"; it is drawn plain");
            }
        }
        // An odd number of negative scales flips the triangle winding, which MeshPass makes up for
        // when culling: scale (-1, 1, 1) is mirrored, (-1, -1, 1) is not.
        item.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const glm::vec3 center = glm::vec3(model * glm::vec4((item.mesh->boundsMin + item.mesh->boundsMax) * 0.5f, 1.0f));
        const glm::vec3 half = (item.mesh->boundsMax - item.mesh->boundsMin) * 0.5f;
        const glm::mat3 m(model);
        // Summing the absolute axis contributions gives a box that holds the mesh at any rotation.
        // A unit cube turned 45 degrees about y reaches 0.354 + 0.354, about 0.707, along x.
        const glm::vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
        item.boundsMin = center - extent;
        item.boundsMax = center + extent;
        list_.meshes.push_back(std::move(item));
    }

    SceneList& list_;
    const std::vector<const GameObject*>& flatTrees_;
    LogOnce& log_;
    // Held back until the mesh list is complete.
    std::vector<PendingShadow> shadows_;
};

} // namespace

// Picks up to kCharacterLights lights, ranked by their strength at the sphere; slots that stay
// unfilled keep their default light.
CharacterLights LightsReaching(const std::vector<LightItem>& lights, const glm::vec3& center, float radius) {
    CharacterLights picked;
    float strengths[kCharacterLights] = {};
    for (const LightItem& light : lights) {
        // Measured to the sphere's surface: a light 5 away from a sphere of radius 1 counts as 4,
        // and one inside it as 0.
        const float nearest = std::max(glm::length(light.position - center) - radius, 0.0f);
        const float strength = light.intensity * LightReach(nearest, light.range);
        if (strength <= 0.0f) continue;
        // Kept strongest first: the new light goes in above the first weaker one.
        for (int slot = 0; slot < kCharacterLights; ++slot) {
            // Empty slots have strength 0, so any light that reaches takes them. On a tie the
            // earlier light keeps its place.
            if (strength <= strengths[slot]) continue;
            // Shifts from the back so that nothing is overwritten before it is copied; the weakest
            // light drops off the end when the slots are full.
            for (int later = kCharacterLights - 1; later > slot; --later) {
                strengths[later] = strengths[later - 1];
                picked.lights[later] = picked.lights[later - 1];
            }
            strengths[slot] = strength;
            picked.lights[slot] = light;
            break;
        }
    }
    return picked;
}

SceneList SceneList::Gather(const World& world, const std::vector<const GameObject*>& flatTrees, LogOnce& log) {
    SceneList list;
    Gatherer gatherer(list, flatTrees, log);
    for (const auto& root : world.Roots()) gatherer.Visit(*root, glm::mat4(1.0f));
    gatherer.PlaceShadows();
    return list;
}

} // namespace engine::gles
