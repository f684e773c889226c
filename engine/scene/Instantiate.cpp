/*
 * Clones an object tree in three steps: list the originals, create the copies with their poses and
 * components, then carry the fields over by writing each component to JSON and reading that into
 * its copy. Fields go last because a reference within the tree is written as child indices, which
 * resolve only when all copies exist.
 */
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

struct TreeNode {
    GameObject* original;
    int parent; // index in the list; -1 for the root
};

// The whole tree, an object before its children, taken before anything is created: the copy may
// be going inside the original.
void Snapshot(GameObject& object, int parent, std::vector<TreeNode>& nodes) {
    nodes.push_back({&object, parent});
    // An index, not a pointer, since the list may move in memory as it grows.
    const int self = static_cast<int>(nodes.size()) - 1;
    for (const auto& child : object.Children()) Snapshot(*child, self, nodes);
}

GameObject* CopyObject(GameObject& original, GameObject* parent, ComponentPairs& pairs) {
    GameObject* copy = original.world().CreateObject(original.name, parent);
    copy->transform.localPosition = original.transform.localPosition;
    copy->transform.localRotation = original.transform.localRotation;
    copy->transform.localScale = original.transform.localScale;
    copy->SetActive(original.ActiveSelf());
    for (const auto& component : original.Components()) {
        if (component->IsDestroyed()) continue;
        std::unique_ptr<Component> owned = ComponentRegistry::Create(component->TypeName());
        assert(owned && "a cloned component type is not in the ComponentRegistry");
        Component* made = copy->AddComponentMade(std::move(owned));
        made->SetEnabled(component->IsEnabled());
        pairs.emplace_back(component, made);
    }
    return copy;
}

// Child indices rather than names: siblings may share a name.
nlohmann::json EncodeRef(GameObject& object, const GameObject& original) {
    // A reference out of the tree keeps its target by id. One inside becomes indices from the
    // root, each put in front while walking up: the first child of the third child is [2, 0], the
    // root itself [].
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
    std::vector<TreeNode> nodes;
    Snapshot(*original, -1, nodes);
    ComponentPairs pairs;
    std::vector<GameObject*> copies;
    // copies grows in step with nodes, and a parent is listed first, so its copy is already there
    // to index.
    for (const TreeNode& node : nodes)
        copies.push_back(CopyObject(*node.original, node.parent < 0 ? parent : copies[node.parent], pairs));
    GameObject* copy = copies.front();
    if (keepWorldPose) {
        // The copied local pose would land elsewhere under another parent. Only position and
        // rotation are restored; the local scale stays as copied.
        copy->transform.SetPosition(original->transform.Position());
        copy->transform.SetRotation(original->transform.Rotation());
    }
    // No path lookup is given: EncodeRef writes only ids and "rel" paths, the latter resolved from
    // the copy's root.
    const RefScope refs{world, {}, copy};
    const std::string file = "(clone of " + original->Path() + ")";
    const JsonFieldWriter::RefEncoder encode = [original](GameObject& o) { return EncodeRef(o, *original); };
    try {
        // The last argument, false, turns off the limits meant for files, so live values outside
        // them still clone.
        for (auto [from, to] : pairs)
            JsonFieldReader::Read(*to, JsonFieldWriter::Write(*from, encode), refs, file,
                                  to->gameObject()->Path() + ": " + std::string(to->TypeName()), false);
    } catch (...) {
        world.DestroyImmediate(copy);
        throw;
    }
    return copy;
}

} // namespace engine
