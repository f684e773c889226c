/*
 * Prepares small scenes for drawing ahead of need. SurfacesHeld gathers the different pattern and
 * transparency pairs in a world, and WarmUpScene makes one box for each, placed where WarmUpView
 * looks. CapturePieceAt instead splits a given scene into pieces, one for each step.
 */
#include "engine/render/gles/WarmUp.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Meshes.h"
#include "engine/render/MeshRenderer.h"

namespace engine::gles {
namespace {

constexpr float kDistance = 4.0f; // in front of the view, well inside its near and far planes

// Walks the whole tree without asking whether an object is active, so hidden ones count too. A
// renderer without a material counts as unpatterned, and one whose pattern can't be parsed is
// skipped.
void CollectSurfaces(const GameObject& object, std::vector<HeldSurface>& surfaces) {
    for (const Component* c : object.Components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(c);
        if (!renderer) continue;
        const Material* material = renderer->material.Get();
        const std::optional<Pattern> pattern = material ? ParsePattern(material->texture) : Pattern::None;
        if (!pattern) continue;
        // As the mesh pass sorts them.
        const float alpha = renderer->color.a * (material ? material->color.a : 1.0f);
        // Both alphas multiply: 0.5 on the renderer and 0.5 on the material give 0.25, which is
        // see-through. Fully clear surfaces are left out below.
        const HeldSurface surface{*pattern, alpha < 0.999f};
        if (alpha > 0.0f && std::find(surfaces.begin(), surfaces.end(), surface) == surfaces.end()) surfaces.push_back(surface);
    }
    for (const GameObject* child : object.Children()) CollectSurfaces(*child, surfaces);
}

} // namespace

std::vector<HeldSurface> SurfacesHeld(const World& world) {
    // Starts with a default surface, so the list is not empty even for a world without meshes.
    std::vector<HeldSurface> surfaces{HeldSurface{}};
    for (const GameObject* root : world.Roots()) CollectSurfaces(*root, surfaces);
    return surfaces;
}

// The camera sits at the origin looking along +z. With 60 degrees of view, it sees 4 * tan(30°),
// about 2.3 units, to each side at kDistance.
PassView WarmUpView() {
    PassView view;
    view.viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                    glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    view.pixelsPerUnit = 100.0f;
    view.perspective = true;
    view.right = {1.0f, 0.0f, 0.0f};
    view.up = {0.0f, 1.0f, 0.0f};
    view.forward = {0.0f, 0.0f, 1.0f};
    view.sunDirection = {0.0f, 1.0f, 0.0f};
    view.sunColor = glm::vec3(1.0f);
    view.fog = {30.0f, 100.0f};
    return view;
}

SceneList WarmUpScene(const std::vector<HeldSurface>& surfaces) {
    SceneList scene;
    const Mesh* box = FindMesh("box");
    const glm::vec3 at(0.0f, 0.0f, kDistance);
    for (const HeldSurface& surface : surfaces) {
        MeshItem item;
        item.model = glm::translate(glm::mat4(1.0f), at);
        item.mesh = box;
        item.pattern = surface.pattern;
        // Half alpha lies below the 0.999 limit in CollectSurfaces, so the box counts as
        // see-through just as the real surface did.
        item.color = {1.0f, 1.0f, 1.0f, surface.seeThrough ? 0.5f : 1.0f};
        // The model matrix only moves the box, so shifting its bounds is enough.
        item.boundsMin = at + box->boundsMin;
        item.boundsMax = at + box->boundsMax;
        scene.meshes.push_back(std::move(item));
    }
    scene.shadows.push_back({at - glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 0.5f});
    return scene;
}

// Steps run through the patterns, then the skins one by one, then all skins together with
// outlines. Two patterns and three skins give pieces at steps 0 to 5 and nothing at 6. The
// patterns are gathered anew on each call in order of first appearance, so the scene must stay the
// same between steps.
std::optional<CapturePiece> CapturePieceAt(const SceneList& view, size_t step) {
    std::vector<Pattern> patterns;
    for (const MeshItem& item : view.meshes)
        if (std::find(patterns.begin(), patterns.end(), item.pattern) == patterns.end()) patterns.push_back(item.pattern);
    CapturePiece piece;
    if (step < patterns.size()) {
        for (const MeshItem& item : view.meshes)
            if (item.pattern == patterns[step]) piece.scene.meshes.push_back(item);
        return piece;
    }
    step -= patterns.size();
    if (step < view.skins.size()) {
        piece.scene.skins.push_back(view.skins[step]);
        piece.scene.lights = view.lights;
        return piece;
    }
    // Without skins there is no outline piece, and the steps end after the patterns.
    if (step == view.skins.size() && !view.skins.empty()) {
        piece.scene.skins = view.skins;
        piece.scene.lights = view.lights;
        piece.outlines = true;
        return piece;
    }
    return std::nullopt;
}

} // namespace engine::gles
