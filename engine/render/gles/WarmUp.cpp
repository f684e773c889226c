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

void CollectPatterns(const GameObject& object, std::vector<Pattern>& patterns) {
    for (const Component* c : object.Components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(c);
        const Material* material = renderer ? renderer->material.Get() : nullptr;
        if (!material) continue;
        const std::optional<Pattern> pattern = ParsePattern(material->texture);
        if (pattern && std::find(patterns.begin(), patterns.end(), *pattern) == patterns.end()) patterns.push_back(*pattern);
    }
    for (const GameObject* child : object.Children()) CollectPatterns(*child, patterns);
}

} // namespace

std::vector<Pattern> PatternsHeld(const World& world) {
    std::vector<Pattern> patterns{Pattern::None};
    for (const GameObject* root : world.Roots()) CollectPatterns(*root, patterns);
    return patterns;
}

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

SceneList WarmUpScene(const std::vector<Pattern>& patterns) {
    SceneList scene;
    const Mesh* box = FindMesh("box");
    const glm::vec3 at(0.0f, 0.0f, kDistance);
    for (const Pattern pattern : patterns)
        for (const float alpha : {1.0f, 0.5f}) {
            MeshItem item;
            item.model = glm::translate(glm::mat4(1.0f), at);
            item.mesh = box;
            item.pattern = pattern;
            item.color = {1.0f, 1.0f, 1.0f, alpha};
            item.boundsMin = at + box->boundsMin;
            item.boundsMax = at + box->boundsMax;
            scene.meshes.push_back(std::move(item));
        }
    scene.shadows.push_back({at - glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 0.5f});
    return scene;
}

} // namespace engine::gles
