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

const std::vector<std::string_view> kNodeKeys = {"name", "active", "position", "rotation", "scale", "components", "children"};
const std::vector<std::string_view> kInstanceKeys = {"prefab", "name",       "active",   "position", "rotation",
                                                     "scale",  "components", "children", "overrides"};
const std::vector<std::string_view> kOverrideKeys = {"active", "position", "rotation", "scale", "components"};

std::optional<glm::vec3> Vec3(const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 3) return std::nullopt;
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> number = FloatFromJson(json[static_cast<size_t>(i)]);
        if (!number) return std::nullopt;
        out[i] = *number;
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
        const auto [object, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (const auto& child : object->Children()) open.emplace_back(child, level + 1);
    }
    return height;
}

std::string TooDeep() { return "objects nest more than " + std::to_string(limits::kObjectDepth) + " deep"; }

Component* FindByTypeName(GameObject& object, std::string_view typeName) {
    for (auto& c : object.Components())
        if (!c->IsDestroyed() && c->TypeName() == typeName) return c;
    return nullptr;
}

} // namespace

bool FileBuilder::IsContentName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == ".." || part.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
            return false;
        start = slash + 1;
    }
    return true;
}

std::string FileBuilder::Entry(const GameObject& object) const {
    std::string path = object.name;
    for (const GameObject* o = object.Parent(); o && o != top_; o = o->Parent()) path = o->name + "/" + path;
    return path;
}

void FileBuilder::Fail(const std::string& entry, const std::string& rule) const { throw ContentError(file_, entry, rule); }

void FileBuilder::CheckKeys(const nlohmann::json& node, const std::vector<std::string_view>& allowed, const std::string& entry) const {
    for (const auto& item : node.items())
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) Fail(entry + ": " + item.key(), "unknown key");
}

GameObject* FileBuilder::Build(const nlohmann::json& node, GameObject* parent, const std::string& label) {
    if (!node.is_object()) Fail(label, "expected an object node");
    const int depth = DepthOf(parent) + 1;
    if (depth > limits::kObjectDepth) Fail(label, TooDeep());
    const bool instance = node.contains("prefab");
    std::string name;
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) Fail(label, "\"name\" must be a non-empty string");
        name = it->get<std::string>();
        if (name.find('/') != std::string::npos) Fail(label, "a name cannot hold '/', which separates paths");
    } else if (!instance) {
        Fail(label, "needs a \"name\"");
    }

    GameObject* object = nullptr;
    if (instance) {
        const nlohmann::json& prefab = node.at("prefab");
        if (!prefab.is_string()) Fail(label, "\"prefab\" must be a prefab name");
        GameObject* original = nullptr;
        try {
            original = Prefabs::Get(prefab.get<std::string>());
        } catch (const ContentError& e) {
            const std::string where = parent && parent != top_ ? Entry(*parent) + "/" + name : name;
            Fail(name.empty() ? label : where, "prefab '" + prefab.get<std::string>() + "': " + e.what());
        }
        if (depth - 1 + HeightOf(*original) > limits::kObjectDepth)
            Fail(name.empty() ? label : name, "prefab '" + prefab.get<std::string>() + "': " + TooDeep());
        object = Instantiate(original, parent);
        if (!name.empty()) object->name = name;
    } else {
        object = world_.CreateObject(name, parent);
    }
    built_.emplace_back(object);

    const std::string entry = Entry(*object);
    CheckKeys(node, instance ? kInstanceKeys : kNodeKeys, entry);
    ApplyPose(node, *object, entry);
    AddComponents(node, *object, entry);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) Fail(entry + ": children", "expected an array of nodes");
        for (size_t i = 0; i < it->size(); ++i) Build((*it)[i], object, entry + "/children[" + std::to_string(i) + "]");
    }
    if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(*it, *object, entry);
    return object;
}

void FileBuilder::ApplyPose(const nlohmann::json& node, GameObject& object, const std::string& entry) const {
    auto vec3 = [&](const char* key) -> std::optional<glm::vec3> {
        auto it = node.find(key);
        if (it == node.end()) return std::nullopt;
        std::optional<glm::vec3> value = Vec3(*it);
        if (!value) Fail(entry + ": " + key, "expected an array of 3 numbers");
        return value;
    };
    if (auto v = vec3("position")) object.transform.localPosition = *v;
    if (auto v = vec3("rotation")) object.transform.SetLocalEulerAngles(*v);
    if (auto v = vec3("scale")) object.transform.localScale = *v;
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) Fail(entry + ": active", "expected true or false");
        object.SetActive(it->get<bool>());
    }
}

void FileBuilder::AddComponents(const nlohmann::json& node, GameObject& object, const std::string& entry) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) Fail(entry + ": components", "expected an array of components");
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& json = (*it)[i];
        if (!json.is_object() || !json.contains("type") || !json.at("type").is_string())
            Fail(entry + ": components[" + std::to_string(i) + "]", "needs a \"type\" naming the component");
        const std::string type = json.at("type").get<std::string>();
        std::unique_ptr<Component> made = ComponentRegistry::Create(type);
        if (!made) Fail(entry + ": " + type, "unknown component type");
        Component* component = object.AddComponentMade(std::move(made));
        nlohmann::json fields = json;
        fields.erase("type");
        Pend(*component, object, std::move(fields), entry + ": " + type);
    }
}

void FileBuilder::ApplyOverrides(const nlohmann::json& overrides, GameObject& instance, const std::string& entry) {
    if (!overrides.is_object()) Fail(entry + ": overrides", "expected an object of path -> changes");
    for (const auto& [path, change] : overrides.items()) {
        GameObject* target = path == "." ? &instance : path.empty() ? nullptr : instance.FindPath(path);
        if (!target) Fail(entry + ": overrides." + path, "no object at that path below the instance");
        if (!change.is_object()) Fail(entry + ": overrides." + path, "expected an object of changes");
        const std::string targetEntry = Entry(*target);
        CheckKeys(change, kOverrideKeys, targetEntry);
        ApplyPose(change, *target, targetEntry);
        auto components = change.find("components");
        if (components == change.end()) continue;
        if (!components->is_object()) Fail(targetEntry + ": components", "expected an object of type -> fields");
        for (const auto& [type, fields] : components->items()) {
            Component* component = FindByTypeName(*target, type);
            if (!component) Fail(targetEntry + ": " + type, "the object has no component of that type");
            if (!fields.is_object()) Fail(targetEntry + ": " + type, "expected an object of fields");
            Pend(*component, *target, fields, targetEntry + ": " + type);
        }
    }
}

// "enabled" belongs to every component, so it is read here rather than by the component.
void FileBuilder::Pend(Component& component, GameObject& object, nlohmann::json fields, const std::string& entry) {
    if (auto it = fields.find("enabled"); it != fields.end()) {
        if (!it->is_boolean()) Fail(entry + ".enabled", "expected true or false");
        component.SetEnabled(it->get<bool>());
        fields.erase(it);
    }
    pending_.push_back({&component, &object, std::move(fields)});
}

void FileBuilder::SetFields(const RefScope& refs) {
    for (PendingFields& p : pending_)
        JsonFieldReader::Read(*p.component, p.fields, refs, file_, Entry(*p.object) + ": " + std::string(p.component->TypeName()));
    pending_.clear();
}

void FileBuilder::DestroyBuilt() {
    for (auto& handle : built_)
        if (handle) world_.DestroyImmediate(handle.Get()); // a root destroyed its built children
    built_.clear();
    pending_.clear();
}

} // namespace engine
