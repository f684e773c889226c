#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/JsonFieldReader.h"

namespace engine {

class Component;
class GameObject;
class World;

// Builds the objects of one scene or prefab file. Objects and components come first and every
// field after (SetFields), so a reference may point anywhere in the file; the caller holds the
// World::AwakeningScope, so nothing wakes before every field is set.
//
// A node is {"name", "active", "position", "rotation" (Euler degrees), "scale", "components":
// [{"type", "enabled", <field>: value...}], "children": [node...]}, all but "name" optional; a
// prefab instance adds "prefab": name and "overrides": {<path below it>: {"active", "position",
// "rotation", "scale", "components": {<type>: {<field>: value...}}}}, and its "name" is optional.
class FileBuilder {
public:
    // file names the file in messages; paths in messages start below top (null: the world).
    FileBuilder(World& world, std::string file, GameObject* top) : world_(world), file_(std::move(file)), top_(top) {}

    // Builds one node under parent; label names it in messages while it has no object yet.
    GameObject* Build(const nlohmann::json& node, GameObject* parent, const std::string& label);
    void SetFields(const RefScope& refs);
    // Removes what was built, after a failure; none of it has woken.
    void DestroyBuilt();

    // Folders and a file name separated by "/", with nothing that could leave the folder.
    static bool IsContentName(std::string_view name);

private:
    struct PendingFields {
        Component* component;
        GameObject* object;
        nlohmann::json fields;
    };

    std::string Entry(const GameObject& object) const;
    [[noreturn]] void Fail(const std::string& entry, const std::string& rule) const;
    void CheckKeys(const nlohmann::json& node, const std::vector<std::string_view>& allowed, const std::string& entry) const;
    void ApplyPose(const nlohmann::json& node, GameObject& object, const std::string& entry) const;
    void AddComponents(const nlohmann::json& node, GameObject& object, const std::string& entry);
    void ApplyOverrides(const nlohmann::json& overrides, GameObject& instance, const std::string& entry);
    void Pend(Component& component, GameObject& object, nlohmann::json fields, const std::string& entry);

    World& world_;
    std::string file_;
    GameObject* top_;
    std::vector<Handle<GameObject>> built_;
    std::vector<PendingFields> pending_;
};

} // namespace engine
