#include "engine/scene/Instantiate.h"

#include <cassert>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"

namespace engine {
namespace {

using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

GameObject* CopyTree(GameObject& original, GameObject* parent, ComponentPairs& pairs) {
    // A snapshot: the copy may be going under the original itself.
    const std::vector<std::shared_ptr<GameObject>> children = original.Children();
    GameObject* copy = original.world().CreateObject(original.name, parent);
    copy->transform.localPosition = original.transform.localPosition;
    copy->transform.localRotation = original.transform.localRotation;
    copy->transform.localScale = original.transform.localScale;
    copy->SetActive(original.ActiveSelf());
    for (const auto& component : original.Components()) {
        if (component->IsDestroyed()) continue;
        std::shared_ptr<Component> made = ComponentRegistry::Create(component->TypeName());
        assert(made && "a cloned component type is not in the ComponentRegistry");
        copy->AddComponentShared(made);
        made->SetEnabled(component->IsEnabled());
        pairs.emplace_back(component.get(), made.get());
    }
    for (const auto& child : children) CopyTree(*child, copy, pairs);
    return copy;
}

// Child indices rather than names: siblings may share a name.
nlohmann::json EncodeRef(GameObject& object, const GameObject& original) {
    if (&object != &original && !object.IsDescendantOf(&original)) return {{"id", object.Id()}};
    nlohmann::json path = nlohmann::json::array();
    for (GameObject* o = &object; o != &original; o = o->Parent()) path.insert(path.begin(), o->SiblingIndex());
    return {{"rel", path}};
}

} // namespace

GameObject* Instantiate(GameObject* original, GameObject* parent, bool keepWorldPose) {
    assert(original && !original->IsDestroyed());
    World& world = original->world();
    World::AwakeningScope scope(world);
    ComponentPairs pairs;
    GameObject* copy = CopyTree(*original, parent, pairs);
    if (keepWorldPose) {
        copy->transform.SetPosition(original->transform.Position());
        copy->transform.SetRotation(original->transform.Rotation());
    }
    const RefScope refs{world, {}, copy};
    const std::string file = "(clone of " + original->Path() + ")";
    const JsonFieldWriter::RefEncoder encode = [original](GameObject& o) { return EncodeRef(o, *original); };
    try {
        for (auto [from, to] : pairs)
            JsonFieldReader::Read(*to, JsonFieldWriter::Write(*from, encode), refs, file,
                                  to->gameObject()->Path() + ": " + std::string(to->TypeName()));
    } catch (...) {
        world.DestroyImmediate(copy);
        throw;
    }
    return copy;
}

} // namespace engine
