#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentNode.h"
#include "engine/core/Fields.h"

namespace engine {

class World;

// What the reference values of one file or one clone point into. A reference is written as
//   "a/b"              a path that findPath resolves (the file's own objects)
//   null               no object
//   {"prefab": "x/y"}  the template object of that prefab
//   {"id": 12}         the live object with that id
//   {"rel": "a/b"}     names below relRoot ("." is relRoot itself); {"rel": [0, 2]} gives
//                      child indices instead, exact even where siblings share a name
struct RefScope {
    World& world;
    std::function<GameObject*(std::string_view path)> findPath; // empty: plain paths mean nothing here
    GameObject* relRoot = nullptr;                              // null: "rel" means nothing here
};

// Sets a component's reflected fields from an object of field name -> value. Fields the object
// does not name keep their values. A value of the wrong type, a reference or asset that does not
// resolve, or a key the component does not declare is a ContentError naming file, entry and field.
class JsonFieldReader {
public:
    // The component's name in messages, as "Stage/Player: Player"; made only for a message.
    using EntryName = std::function<std::string()>;

    // A file's fields, read in place; the keys in `skipped` are the caller's. A file's values
    // must keep within the limits their fields declare.
    static void Read(Component& component, ContentNode fields, std::initializer_list<std::string_view> skipped, const RefScope& refs,
                     const std::string& file, const EntryName& entry);
    // A copy's fields (`fromFile` false: they held the limits already, or were set by code).
    static void Read(Component& component, const nlohmann::json& fields, const RefScope& refs, const std::string& file,
                     const std::string& entry, bool fromFile = true);
};

} // namespace engine
