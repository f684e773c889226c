#pragma once
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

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

// Sets a component's reflected fields from a JSON object of field name -> value. Fields the
// object does not name keep their values.
class JsonFieldReader final : public FieldVisitor {
public:
    // `entry` names the component in messages, as "Stage/Player: Player". A value of the wrong
    // type, a reference or asset that does not resolve, or a key the component does not declare
    // is a ContentError naming file, entry and field.
    // A file's values must also keep within the limits their fields declare; a copy's
    // (`fromFile` false) held them already, or were set by code.
    static void Read(Component& component, const nlohmann::json& fields, const RefScope& refs, const std::string& file,
                     const std::string& entry, bool fromFile = true);

private:
    JsonFieldReader(const nlohmann::json& fields, const RefScope& refs, const std::string& file, const std::string& entry,
                    bool fromFile)
        : fields_(fields), refs_(refs), file_(file), entry_(entry), fromFile_(fromFile) {}

    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, int& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, glm::vec2& value) override;
    void Value(std::string_view name, glm::vec3& value) override;
    void Value(std::string_view name, glm::vec4& value) override;
    void Value(std::string_view name, std::vector<std::string>& value) override;
    void Value(std::string_view name, std::vector<int>& value) override;
    void Value(std::string_view name, std::vector<float>& value) override;
    void Ref(std::string_view name, const RefSlot& slot) override;
    void RefList(std::string_view name, const RefListSlot& slot) override;
    void Asset(std::string_view name, const AssetSlot& slot) override;
    void Range(std::string_view name, double value, double min, double max) override;
    void Entries(std::string_view name, std::size_t count, std::size_t minEntries) override;

    // The JSON value of a declared field, or null when the object does not name it.
    const nlohmann::json* Find(std::string_view name);
    template <int N>
    void Vector(std::string_view name, glm::vec<N, float>& value);
    GameObject* Resolve(const std::string& field, const nlohmann::json& value) const;
    GameObject* ResolveRel(const std::string& field, const nlohmann::json& path) const;
    [[noreturn]] void Fail(std::string_view field, const std::string& rule) const;

    const nlohmann::json& fields_;
    const RefScope& refs_;
    const std::string& file_;
    const std::string& entry_;
    bool fromFile_;
    std::set<std::string, std::less<>> declared_;
};

} // namespace engine
