#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentNode.h"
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
    // How messages name a node that has no object yet: `text`, with "[index]" when index is set,
    // below `parent` when that is given ("Stage/children[2]").
    struct Label {
        std::string_view text;
        int index = -1;
        const GameObject* parent = nullptr;
    };

    // file names the file in messages; paths in messages start below top (null: the world).
    FileBuilder(World& world, std::string file, GameObject* top) : world_(world), file_(std::move(file)), top_(top) {}

    // Builds one node under parent. The node's content outlives the builder.
    GameObject* Build(ContentNode node, GameObject* parent, const Label& label);
    void SetFields(const RefScope& refs);
    // Removes what was built, after a failure; none of it has woken.
    void DestroyBuilt();

    // Folders and a file name separated by "/", with nothing that could leave the folder.
    static bool IsContentName(std::string_view name);

private:
    struct PendingFields {
        Component* component;
        GameObject* object;
        ContentNode fields;
        bool typed; // a component of the node's list, whose "type" is its own
    };

    std::string Entry(const GameObject& object) const;
    std::string Name(const Label& label) const;
    [[noreturn]] void Fail(const std::string& entry, const std::string& rule) const;
    template <std::size_t N>
    void CheckKeys(ContentNode node, const std::string_view (&allowed)[N], const GameObject& object) const;
    void ApplyPose(ContentNode node, GameObject& object) const;
    void AddComponents(ContentNode node, GameObject& object);
    void ApplyOverrides(ContentNode overrides, GameObject& instance);
    void Pend(Component& component, GameObject& object, ContentNode fields, bool typed);

    World& world_;
    std::string file_;
    GameObject* top_;
    std::vector<Handle<GameObject>> built_;
    std::vector<PendingFields> pending_;
};

} // namespace engine
