/*
 * Fills a component's fields from an object node by acting as the visitor that its Reflect calls.
 * Reader is written once for both node kinds, baked content and nlohmann JSON, with JsonNode and
 * the FloatOf overloads evening out the differences. Find looks up a field's key and notes it as
 * found; a missing key leaves the member as it was. After Reflect, CheckKeys compares the noted
 * names with the object's keys to catch undeclared ones. A bad value throws ContentError, and
 * fields read before it stay set.
 */
#include "engine/scene/JsonFieldReader.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <climits>
#include <optional>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/core/World.h"
#include "engine/scene/JsonFloat.h"
#include "engine/scene/Prefabs.h"

namespace engine {
namespace {

constexpr const char* kRefRule = R"(expected an object path, null, {"prefab": name}, {"id": number} or {"rel": path})";

// A JSON value seen through the calls a baked one answers, so one reader serves both.
class JsonNode {
public:
    // Holds only a pointer, so the JSON value must outlive this view and the views taken from it.
    explicit JsonNode(const nlohmann::json& json) : json_(&json) {}
    bool IsNull() const { return json_->is_null(); }
    bool IsBool() const { return json_->is_boolean(); }
    bool IsString() const { return json_->is_string(); }
    bool IsArray() const { return json_->is_array(); }
    bool IsObject() const { return json_->is_object(); }
    bool IsNumber() const { return json_->is_number(); }
    bool Bool() const { return json_->get<bool>(); }
    double Number() const { return json_->get<double>(); }
    // The library keeps unsigned and signed integers apart, so each is checked in its own type
    // before narrowing: 3000000000 is above 2147483647 and gives nullopt instead of wrapping. A
    // number written as 2.0 is a float and is refused too.
    std::optional<int> Int() const {
        if (json_->is_number_unsigned()) {
            if (json_->get<unsigned long long>() <= INT_MAX) return json_->get<int>();
        } else if (json_->is_number_integer()) {
            const long long v = json_->get<long long>();
            if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
        }
        return std::nullopt;
    }
    std::string_view String() const { return json_->get_ref<const std::string&>(); }
    bool operator==(std::string_view text) const { return IsString() && String() == text; }
    // The library counts a plain string or number as size 1; here anything but an array or object
    // has size 0.
    std::uint32_t Size() const { return json_->is_structured() ? static_cast<std::uint32_t>(json_->size()) : 0; }
    JsonNode operator[](std::uint32_t i) const { return JsonNode((*json_)[i]); }
    // On a value that is not an object the library's find returns end, so this gives nullopt.
    std::optional<JsonNode> Find(std::string_view key) const {
        auto it = json_->find(key);
        if (it == json_->end()) return std::nullopt;
        return JsonNode(*it);
    }
    template <class F>
    void EachKey(F&& f) const {
        for (const auto& item : json_->items()) f(std::string_view(item.key()));
    }
    std::string Dump() const { return json_->dump(); }

private:
    const nlohmann::json* json_;
};

std::optional<float> FloatOf(const JsonNode& node) {
    if (node.IsNumber()) {
        const double value = node.Number();
        // Converting a double beyond the float range is undefined, so 1e39 is refused here.
        if (std::abs(value) > FLT_MAX) return std::nullopt;
        return static_cast<float>(value);
    }
    return FloatFromName(node.IsString() ? node.String() : std::string_view());
}

std::optional<float> FloatOf(const ContentNode& node) { return FloatFromNode(node); }

// One object serves one Read call. It keeps references to the caller's scope, file name and entry
// function, so it must not outlive them.
template <class Node>
class Reader final : public FieldVisitor {
public:
    // The keys in `skipped` are not the component's: no field reads them.
    Reader(Node fields, std::initializer_list<std::string_view> skipped, const RefScope& refs, const std::string& file,
           const JsonFieldReader::EntryName& entry, bool fromFile)
        : fields_(fields), skipped_(skipped), refs_(refs), file_(file), entry_(entry), fromFile_(fromFile) {}

    // After Reflect: every key of the object is a declared field or a skipped one.
    void CheckKeys() const {
        // Compares counts first: with "type" and "enabled" present and three fields found, five
        // keys match and no search is needed. Only a mismatch walks the keys to name the
        // undeclared one.
        std::size_t present = 0;
        for (std::string_view key : skipped_) present += fields_.Find(key).has_value();
        if (found_.size() + present == fields_.Size()) return;
        fields_.EachKey([&](std::string_view key) {
            if (!IsSkipped(key) && std::find(found_.begin(), found_.end(), key) == found_.end()) Fail(key, "unknown field");
        });
    }

private:
    void Value(std::string_view name, bool& value) override {
        const auto node = Find(name);
        if (!node) return;
        if (!node->IsBool()) Fail(name, "expected true or false");
        value = node->Bool();
    }

    void Value(std::string_view name, int& value) override {
        const auto node = Find(name);
        if (!node) return;
        const std::optional<int> read = node->Int();
        if (!read) Fail(name, "expected an integer");
        value = *read;
    }

    void Value(std::string_view name, float& value) override {
        const auto node = Find(name);
        if (!node) return;
        const std::optional<float> number = FloatOf(*node);
        if (!number) Fail(name, "expected a number");
        value = *number;
    }

    void Value(std::string_view name, std::string& value) override {
        const auto node = Find(name);
        if (!node) return;
        if (!node->IsString()) Fail(name, "expected a string");
        value = node->String();
    }

    template <int N>
    void Vector(std::string_view name, glm::vec<N, float>& value) {
        const auto node = Find(name);
        if (!node) return;
        auto fail = [&] { Fail(name, "expected an array of " + std::to_string(N) + " numbers"); };
        if (!node->IsArray() || node->Size() != N) fail();
        // Filled apart from the member, so a bad third number throws without leaving the member
        // half changed.
        glm::vec<N, float> read;
        for (int i = 0; i < N; ++i) {
            const std::optional<float> number = FloatOf((*node)[static_cast<std::uint32_t>(i)]);
            if (!number) fail();
            read[i] = *number;
        }
        value = read;
    }

    void Value(std::string_view name, glm::vec2& value) override { Vector(name, value); }
    void Value(std::string_view name, glm::vec3& value) override { Vector(name, value); }
    void Value(std::string_view name, glm::vec4& value) override { Vector(name, value); }

    // Each item of an array through `read`, which gives nullopt for one of the wrong type.
    template <class T, class ReadItem>
    void List(std::string_view name, std::vector<T>& value, const char* rule, ReadItem&& read) {
        const auto node = Find(name);
        if (!node) return;
        if (!node->IsArray()) Fail(name, rule);
        // The new list replaces the old one rather than adding to it, so an empty array clears the
        // field.
        std::vector<T> items;
        items.reserve(node->Size());
        for (std::uint32_t i = 0; i < node->Size(); ++i) {
            std::optional<T> item = read((*node)[i]);
            if (!item) Fail(name, rule);
            items.push_back(std::move(*item));
        }
        value = std::move(items);
    }

    void Value(std::string_view name, std::vector<std::string>& value) override {
        List(name, value, "expected an array of strings",
             [](const Node& item) { return item.IsString() ? std::optional<std::string>(item.String()) : std::nullopt; });
    }
    void Value(std::string_view name, std::vector<int>& value) override {
        List(name, value, "expected an array of integers", [](const Node& item) { return item.Int(); });
    }
    void Value(std::string_view name, std::vector<float>& value) override {
        List(name, value, "expected an array of numbers", [](const Node& item) { return FloatOf(item); });
    }

    void Ref(std::string_view name, const RefSlot& slot) override {
        const auto node = Find(name);
        if (!node) return;
        // A JSON null resolves to a null object and is still handed to the slot, so a file can
        // clear a reference; leaving the key out would keep the old one.
        GameObject* object = Resolve(name, *node);
        // set returns false when the object lacks the component the field wants.
        if (!slot.set(object)) Fail(name, "'" + object->Path() + "' has no " + std::string(slot.wanted));
    }

    void RefList(std::string_view name, const RefListSlot& slot) override {
        const auto node = Find(name);
        if (!node) return;
        if (!node->IsArray()) Fail(name, "expected an array of references");
        // Errors name the single item, as in "targets[2]", rather than the whole list.
        auto itemName = [&](std::uint32_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; };
        std::vector<GameObject*> objects;
        objects.reserve(node->Size());
        for (std::uint32_t i = 0; i < node->Size(); ++i) objects.push_back(Resolve(itemName(i), (*node)[i]));
        if (slot.set(objects)) return;
        // The slot only says that some object lacks the component; find which, for the message.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i] && !slot.set({objects[i]}))
                Fail(itemName(static_cast<std::uint32_t>(i)), "'" + objects[i]->Path() + "' has no " + std::string(slot.wanted));
    }

    void Asset(std::string_view name, const AssetSlot& slot) override {
        const auto node = Find(name);
        if (!node) return;
        // Stays empty when a single asset is null, and setNames then gets an empty list. A list
        // field does not accept null; its empty form is [].
        std::vector<std::string> names;
        if (slot.isList) {
            const std::string rule = "expected an array of " + std::string(slot.kind) + " names";
            if (!node->IsArray()) Fail(name, rule);
            for (std::uint32_t i = 0; i < node->Size(); ++i) {
                if (!(*node)[i].IsString()) Fail(name, rule);
                names.emplace_back((*node)[i].String());
            }
        } else if (node->IsString()) {
            names.emplace_back(node->String());
        } else if (!node->IsNull()) {
            Fail(name, "expected a " + std::string(slot.kind) + " name or null");
        }
        // An error thrown while the names are set is raised again with this component and field as
        // its entry.
        try {
            slot.setNames(names);
        } catch (const ContentError& e) {
            Fail(name, e.what());
        }
    }

    void Range(std::string_view name, double value, double min, double max) override {
        // Clones skip the check. The test is written as "inside the limits", so a NaN, which fails
        // both comparisons, is reported as out of range.
        if (!fromFile_ || (value >= min && value <= max)) return;
        // A stream prints six significant digits and drops trailing zeros, so a float limit of
        // 0.01 reads "0.01", where std::to_string would give "0.010000".
        auto text = [](double v) {
            std::ostringstream out;
            out << v;
            return out.str();
        };
        Fail(name, "must be from " + text(min) + " to " + text(max) + ", not " + text(value));
    }

    // Like Range, applies to files only, so a list emptied while running can still be cloned.
    void Entries(std::string_view name, std::size_t count, std::size_t minEntries) override {
        if (fromFile_ && count < minEntries)
            Fail(name, "needs at least " + std::to_string(minEntries) + (minEntries == 1 ? " entry" : " entries") +
                           ": the game picks from it");
    }

    // The value of a declared field, or nullopt when the object does not name it.
    std::optional<Node> Find(std::string_view name) {
        // A skipped key counts as absent even if the component declares a field of that name;
        // otherwise CheckKeys would count it twice, once as found and once as present.
        std::optional<Node> node = IsSkipped(name) ? std::nullopt : fields_.Find(name);
        if (node) {
            assert(std::find(found_.begin(), found_.end(), name) == found_.end() && "a field is declared twice");
            found_.emplace_back(name);
        }
        return node;
    }

    // Turns the forms listed in kRefRule into an object. Only a JSON null gives nullptr; a target
    // that cannot be found throws.
    GameObject* Resolve(std::string_view field, const Node& value) const {
        if (value.IsNull()) return nullptr;
        if (value.IsString()) {
            const std::string_view path = value.String();
            // A scope without findPath, such as a clone's, cannot look up plain paths and gets the
            // general rule as its message.
            if (path.empty() || !refs_.findPath) Fail(field, kRefRule);
            GameObject* object = refs_.findPath(path);
            if (!object) Fail(field, "no object at '" + std::string(path) + "'");
            return object;
        }
        // Exactly one key, so an object holding both "id" and "rel" is refused rather than one
        // being picked.
        if (!value.IsObject() || value.Size() != 1) Fail(field, kRefRule);
        // A "prefab" that is not a string falls through to the last Fail, as does an "id" that is
        // not an integer.
        if (auto prefab = value.Find("prefab"); prefab && prefab->IsString()) {
            const std::string name(prefab->String());
            try {
                // The reference is to the prefab's own object; no instance is made, unlike a
                // "prefab" node in FileBuilder.
                return Prefabs::Get(name);
            } catch (const ContentError& e) {
                Fail(field, "prefab '" + name + "': " + e.what());
            }
        }
        // Tests that Int gave a value, not that the value is nonzero, so id 0 is looked up like
        // the others.
        if (auto id = value.Find("id"); id && id->Int()) {
            GameObject* object = refs_.world.FindById(*id->Int());
            if (!object) Fail(field, "no live object with id " + id->Dump());
            return object;
        }
        if (auto rel = value.Find("rel")) return ResolveRel(field, *rel);
        Fail(field, kRefRule);
    }

    GameObject* ResolveRel(std::string_view field, const Node& path) const {
        if (!refs_.relRoot) Fail(field, R"("rel" paths belong in prefab files and clones)");
        if (path == ".") return refs_.relRoot;
        const char* rule = R"("rel" expects a path or an array of child indices)";
        GameObject* object = nullptr;
        if (path.IsString() && !path.String().empty()) {
            object = refs_.relRoot->FindPath(path.String());
        } else if (path.IsArray()) {
            object = refs_.relRoot;
            // Each index goes one level down: [2, 0] is the third child's first child, and an
            // empty array is the root itself.
            for (std::uint32_t i = 0; i < path.Size(); ++i) {
                const std::optional<int> index = path[i].Int();
                if (!index) Fail(field, rule);
                // Once a step finds no child the object stays null, but the loop goes on, so a
                // later item that is no integer is reported as a malformed path and not as a
                // missing object.
                object = object ? object->Child(*index) : nullptr;
            }
        } else {
            Fail(field, rule);
        }
        if (!object) Fail(field, "no object at \"rel\" " + path.Dump());
        return object;
    }

    bool IsSkipped(std::string_view key) const { return std::find(skipped_.begin(), skipped_.end(), key) != skipped_.end(); }

    // noreturn is what lets Resolve end in a Fail without a return. The entry text is made only
    // here, giving names such as "Lamp: StageLight.range".
    [[noreturn]] void Fail(std::string_view field, const std::string& rule) const {
        throw ContentError(file_, entry_() + "." + std::string(field), rule);
    }

    Node fields_;
    // The list does not own its items; they live in the call that passed them, which lasts longer
    // than this reader.
    std::initializer_list<std::string_view> skipped_;
    const RefScope& refs_;
    const std::string& file_;
    const JsonFieldReader::EntryName& entry_;
    // False for clones, which copy live values; Range and Entries then accept anything.
    bool fromFile_;
    std::vector<std::string> found_; // field names are short, so these seldom leave their strings
};

} // namespace

void JsonFieldReader::Read(Component& component, ContentNode fields, std::initializer_list<std::string_view> skipped,
                           const RefScope& refs, const std::string& file, const EntryName& entry) {
    assert(fields.IsObject());
    // The true marks the values as coming from a file, so ranges and minimum counts are enforced.
    Reader<ContentNode> reader(fields, skipped, refs, file, entry, true);
    component.Reflect(reader);
    reader.CheckKeys();
}

void JsonFieldReader::Read(Component& component, const nlohmann::json& fields, const RefScope& refs, const std::string& file,
                           const std::string& entry, bool fromFile) {
    assert(fields.is_object());
    // Wraps the ready-made text in the function form Reader expects; it is declared before the
    // reader, which keeps a reference to it.
    const EntryName name = [&entry] { return entry; };
    // Nothing is skipped here, so a "type" or "enabled" key is an error unless the component
    // declares it; Instantiate copies the enabled state separately.
    Reader<JsonNode> reader(JsonNode(fields), {}, refs, file, name, fromFile);
    component.Reflect(reader);
    reader.CheckKeys();
}

} // namespace engine
