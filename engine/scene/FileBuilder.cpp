/*
 * Builds live objects from content nodes in two passes. Build makes an object with its pose,
 * components and children, then applies an instance's overrides, but it only queues component
 * fields in pending_. SetFields reads that queue afterwards, so a reference can name an object
 * that comes later in the file. A broken rule throws ContentError with a path made of object
 * names; what was built until then stays listed in built_, where DestroyBuilt finds it.
 */
#include "engine/scene/FileBuilder.h"

#include <algorithm>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentLimits.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/JsonFloat.h"
#include "engine/scene/Prefabs.h"

namespace engine {
namespace {

constexpr std::string_view kNodeKeys[] = {"name", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab", "name",       "active",   "position", "rotation",
                                              "scale",  "components", "children", "overrides"};
// Narrower than an instance's keys: an override can neither rename its target nor give it
// children.
constexpr std::string_view kOverrideKeys[] = {"active", "position", "rotation", "scale", "components"};

// Wrong length and a wrong item both give nullopt; ApplyPose turns that into an error naming the
// key.
std::optional<glm::vec3> Vec3(ContentNode node) {
    if (!node.IsArray() || node.Size() != 3) return std::nullopt;
    glm::vec3 out;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::optional<float> number = FloatFromNode(node[i]);
        if (!number) return std::nullopt;
        out[static_cast<int>(i)] = *number;
    }
    return out;
}

// Objects from the top of the world down to this one, itself included; 0 for none.
int DepthOf(const GameObject* object) {
    int depth = 0;
    for (; object; object = object->Parent()) ++depth;
    return depth;
}

// Levels of objects in a tree, walked without recursion.
int HeightOf(const GameObject& root) {
    int height = 0;
    std::vector<std::pair<const GameObject*, int>> open{{&root, 1}};
    while (!open.empty()) {
        // Copied out rather than bound by reference, because pop_back ends the element's life.
        const auto [object, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (const auto& child : object->Children()) open.emplace_back(child, level + 1);
    }
    return height;
}

std::string TooDeep() { return "objects nest more than " + std::to_string(limits::kObjectDepth) + " deep"; }

// Takes the first live match, so with two components of one type on an object an override reaches
// only the earlier one.
Component* FindByTypeName(GameObject& object, std::string_view typeName) {
    for (auto& c : object.Components())
        if (!c->IsDestroyed() && c->TypeName() == typeName) return c;
    return nullptr;
}

} // namespace

bool FileBuilder::IsContentName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    // Runs once more when start equals the size, which catches a trailing slash: for "a/" the
    // slash is at 1, start becomes 2, and the empty last part is refused.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        // The explicit length 3 keeps the NUL in the set of refused characters; built from the
        // bare literal, the view would end before it.
        if (part.empty() || part == "." || part == ".." || part.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
            return false;
        start = slash + 1;
    }
    return true;
}

// Walks up to top_, which is itself left out of the path; when top_ is not among the parents, the
// path starts at the outermost object.
std::string FileBuilder::Entry(const GameObject& object) const {
    std::string path = object.name;
    for (const GameObject* o = object.Parent(); o && o != top_; o = o->Parent()) path = o->name + "/" + path;
    return path;
}

// Names a node that has no object yet: parent "Shop", text "children" and index 2 give
// "Shop/children[2]". A negative index adds no brackets.
std::string FileBuilder::Name(const Label& label) const {
    std::string name = label.parent ? Entry(*label.parent) + "/" + std::string(label.text) : std::string(label.text);
    if (label.index >= 0) name += "[" + std::to_string(label.index) + "]";
    return name;
}

void FileBuilder::Fail(const std::string& entry, const std::string& rule) const { throw ContentError(file_, entry, rule); }

template <std::size_t N>
void FileBuilder::CheckKeys(ContentNode node, const std::string_view (&allowed)[N], const GameObject& object) const {
    // Refusing unknown keys reports a misspelt one, which would otherwise be ignored without a
    // word.
    node.EachKey([&](std::string_view key) {
        if (std::find(std::begin(allowed), std::end(allowed), key) == std::end(allowed))
            Fail(Entry(object) + ": " + std::string(key), "unknown key");
    });
}

GameObject* FileBuilder::Build(ContentNode node, GameObject* parent, const Label& label) {
    if (!node.IsObject()) Fail(Name(label), "expected an object node");
    // The parent's depth is counted afresh for each node, so the limit also covers objects above
    // the tree being built.
    const int depth = DepthOf(parent) + 1;
    if (depth > limits::kObjectDepth) Fail(Name(label), TooDeep());
    const std::optional<ContentNode> prefab = node.Find("prefab");
    std::string name;
    if (auto found = node.Find("name")) {
        if (!found->IsString() || found->String().empty()) Fail(Name(label), "\"name\" must be a non-empty string");
        name = found->String();
        if (name.find('/') != std::string::npos) Fail(Name(label), "a name cannot hold '/', which separates paths");
    } else if (!prefab) {
        Fail(Name(label), "needs a \"name\"");
    }

    GameObject* object = nullptr;
    if (prefab) {
        if (!prefab->IsString()) Fail(Name(label), "\"prefab\" must be a prefab name");
        const std::string prefabName(prefab->String());
        GameObject* original = nullptr;
        // The prefab's own error is wrapped, so the message tells both which node asked for it and
        // what is wrong inside it.
        try {
            original = Prefabs::Get(prefabName);
        } catch (const ContentError& e) {
            const std::string where = parent && parent != top_ ? Entry(*parent) + "/" + name : name;
            Fail(name.empty() ? Name(label) : where, "prefab '" + prefabName + "': " + e.what());
        }
        // The prefab's root sits at depth itself, hence the minus one: at depth 3 a prefab two
        // levels high reaches 3 - 1 + 2 = 4.
        if (depth - 1 + HeightOf(*original) > limits::kObjectDepth)
            Fail(name.empty() ? Name(label) : name, "prefab '" + prefabName + "': " + TooDeep());
        object = Instantiate(original, parent);
        // An instance without a name keeps the one Instantiate copied from the prefab.
        if (!name.empty()) object->name = std::move(name);
    } else {
        object = world_.CreateObject(std::move(name), parent);
    }
    // Listed before the checks below can throw, so DestroyBuilt also removes a half-made object.
    // Parents are listed ahead of their children.
    built_.emplace_back(object);
    if (prefab) CheckKeys(node, kInstanceKeys, *object);
    else CheckKeys(node, kNodeKeys, *object);

    // The order from here matters. Overrides come last so that their paths can also reach the
    // children added here, and their fields are queued after those of AddComponents and win when
    // both set the same one.
    ApplyPose(node, *object);
    AddComponents(node, *object);
    if (auto children = node.Find("children")) {
        if (!children->IsArray()) Fail(Entry(*object) + ": children", "expected an array of nodes");
        for (std::uint32_t i = 0; i < children->Size(); ++i)
            Build((*children)[i], object, Label{"children", static_cast<int>(i), object});
    }
    if (auto overrides = node.Find("overrides")) ApplyOverrides(*overrides, *object);
    return object;
}

void FileBuilder::ApplyPose(ContentNode node, GameObject& object) const {
    // A missing key leaves the transform as it is, which for an instance is the prefab's value; a
    // key with a bad value throws.
    auto vec3 = [&](std::string_view key) -> std::optional<glm::vec3> {
        const std::optional<ContentNode> found = node.Find(key);
        if (!found) return std::nullopt;
        std::optional<glm::vec3> value = Vec3(*found);
        if (!value) Fail(Entry(object) + ": " + std::string(key), "expected an array of 3 numbers");
        return value;
    };
    if (auto v = vec3("position")) object.transform.localPosition = *v;
    if (auto v = vec3("rotation")) object.transform.SetLocalEulerAngles(*v);
    if (auto v = vec3("scale")) object.transform.localScale = *v;
    if (auto active = node.Find("active")) {
        if (!active->IsBool()) Fail(Entry(object) + ": active", "expected true or false");
        object.SetActive(active->Bool());
    }
}

void FileBuilder::AddComponents(ContentNode node, GameObject& object) {
    const std::optional<ContentNode> components = node.Find("components");
    if (!components) return;
    if (!components->IsArray()) Fail(Entry(object) + ": components", "expected an array of components");
    for (std::uint32_t i = 0; i < components->Size(); ++i) {
        const ContentNode fields = (*components)[i];
        const std::optional<ContentNode> type = fields.Find("type");
        if (!type || !type->IsString())
            Fail(Entry(object) + ": components[" + std::to_string(i) + "]", "needs a \"type\" naming the component");
        std::unique_ptr<Component> made = ComponentRegistry::Create(type->String());
        if (!made) Fail(Entry(object) + ": " + std::string(type->String()), "unknown component type");
        // The fields still hold "type" here, so they are queued as typed.
        Pend(*object.AddComponentMade(std::move(made)), object, fields, true);
    }
}

void FileBuilder::ApplyOverrides(ContentNode overrides, GameObject& instance) {
    if (!overrides.IsObject()) Fail(Entry(instance) + ": overrides", "expected an object of path -> changes");
    for (std::uint32_t i = 0; i < overrides.Size(); ++i) {
        const std::string_view path = overrides.Key(i);
        const ContentNode change = overrides[i];
        // "." means the instance itself. An empty path is turned into null and so fails just below
        // instead of reaching FindPath.
        GameObject* target = path == "." ? &instance : path.empty() ? nullptr : instance.FindPath(path);
        if (!target) Fail(Entry(instance) + ": overrides." + std::string(path), "no object at that path below the instance");
        if (!change.IsObject()) Fail(Entry(instance) + ": overrides." + std::string(path), "expected an object of changes");
        CheckKeys(change, kOverrideKeys, *target);
        ApplyPose(change, *target);
        const std::optional<ContentNode> components = change.Find("components");
        if (!components) continue;
        if (!components->IsObject()) Fail(Entry(*target) + ": components", "expected an object of type -> fields");
        for (std::uint32_t k = 0; k < components->Size(); ++k) {
            const std::string_view type = components->Key(k);
            const ContentNode fields = (*components)[k];
            // Finds both the prefab's components and those the instance added; an override changes
            // a component but does not create one.
            Component* component = FindByTypeName(*target, type);
            if (!component) Fail(Entry(*target) + ": " + std::string(type), "the object has no component of that type");
            if (!fields.IsObject()) Fail(Entry(*target) + ": " + std::string(type), "expected an object of fields");
            Pend(*component, *target, fields, false);
        }
    }
}

// "enabled" belongs to every component, so it is read here rather than by the component.
void FileBuilder::Pend(Component& component, GameObject& object, ContentNode fields, bool typed) {
    if (auto enabled = fields.Find("enabled")) {
        if (!enabled->IsBool()) Fail(Entry(object) + ": " + std::string(component.TypeName()) + ".enabled", "expected true or false");
        // Set at once, unlike the other fields, since it needs no references resolved.
        component.SetEnabled(enabled->Bool());
    }
    // typed decides whether SetFields lets a "type" key pass; in an override it is an unknown
    // field, unless the component declares one.
    pending_.push_back({&component, &object, fields, typed});
}

// Call once every object that refs may have to find is built. If a read throws, the queue stays
// filled until DestroyBuilt clears it.
void FileBuilder::SetFields(const RefScope& refs) {
    for (const PendingFields& p : pending_) {
        // Passed as a function so that the path is put together only when there is an error to
        // report.
        const JsonFieldReader::EntryName entry = [this, &p] { return Entry(*p.object) + ": " + std::string(p.component->TypeName()); };
        if (p.typed) JsonFieldReader::Read(*p.component, p.fields, {"type", "enabled"}, refs, file_, entry);
        else JsonFieldReader::Read(*p.component, p.fields, {"enabled"}, refs, file_, entry);
    }
    pending_.clear();
}

void FileBuilder::DestroyBuilt() {
    for (auto& handle : built_)
        if (handle) world_.DestroyImmediate(handle.Get()); // a root destroyed its built children
    built_.clear();
    // The queue holds plain pointers to components that are now destroyed, so it must not outlive
    // them.
    pending_.clear();
}

} // namespace engine
