#include "engine/scene/JsonFieldReader.h"

#include <cassert>
#include <climits>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/core/World.h"
#include "engine/scene/JsonFloat.h"
#include "engine/scene/Prefabs.h"

namespace engine {
namespace {

constexpr const char* kRefRule = R"(expected an object path, null, {"prefab": name}, {"id": number} or {"rel": path})";

bool IsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= INT_MAX;
    if (!value.is_number_integer()) return false;
    const long long v = value.get<long long>();
    return v >= INT_MIN && v <= INT_MAX;
}

} // namespace

void JsonFieldReader::Read(Component& component, const nlohmann::json& fields, const RefScope& refs, const std::string& file,
                           const std::string& entry, bool fromFile) {
    assert(fields.is_object());
    JsonFieldReader reader(fields, refs, file, entry, fromFile);
    component.Reflect(reader);
    for (const auto& item : fields.items())
        if (!reader.declared_.contains(item.key())) reader.Fail(item.key(), "unknown field");
}

const nlohmann::json* JsonFieldReader::Find(std::string_view name) {
    [[maybe_unused]] const bool first = declared_.emplace(name).second;
    assert(first && "a field is declared twice");
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
}

void JsonFieldReader::Fail(std::string_view field, const std::string& rule) const {
    throw ContentError(file_, entry_ + "." + std::string(field), rule);
}

void JsonFieldReader::Range(std::string_view name, double value, double min, double max) {
    if (!fromFile_ || (value >= min && value <= max)) return;
    auto text = [](double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    Fail(name, "must be from " + text(min) + " to " + text(max) + ", not " + text(value));
}

void JsonFieldReader::Entries(std::string_view name, std::size_t count, std::size_t minEntries) {
    if (fromFile_ && count < minEntries)
        Fail(name,
             "needs at least " + std::to_string(minEntries) + (minEntries == 1 ? " entry" : " entries") + ": the game picks from it");
}

void JsonFieldReader::Value(std::string_view name, bool& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    if (!json->is_boolean()) Fail(name, "expected true or false");
    value = json->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, int& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    if (!IsInt(*json)) Fail(name, "expected an integer");
    value = json->get<int>();
}

void JsonFieldReader::Value(std::string_view name, float& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    const std::optional<float> number = FloatFromJson(*json);
    if (!number) Fail(name, "expected a number");
    value = *number;
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    if (!json->is_string()) Fail(name, "expected a string");
    value = json->get<std::string>();
}

template <int N>
void JsonFieldReader::Vector(std::string_view name, glm::vec<N, float>& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    const std::string rule = "expected an array of " + std::to_string(N) + " numbers";
    if (!json->is_array() || json->size() != N) Fail(name, rule);
    glm::vec<N, float> read;
    for (int i = 0; i < N; ++i) {
        const std::optional<float> number = FloatFromJson((*json)[static_cast<size_t>(i)]);
        if (!number) Fail(name, rule);
        read[i] = *number;
    }
    value = read;
}

void JsonFieldReader::Value(std::string_view name, glm::vec2& value) { Vector(name, value); }
void JsonFieldReader::Value(std::string_view name, glm::vec3& value) { Vector(name, value); }
void JsonFieldReader::Value(std::string_view name, glm::vec4& value) { Vector(name, value); }

void JsonFieldReader::Value(std::string_view name, std::vector<std::string>& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    std::vector<std::string> read;
    if (!json->is_array()) Fail(name, "expected an array of strings");
    for (const auto& item : *json) {
        if (!item.is_string()) Fail(name, "expected an array of strings");
        read.push_back(item.get<std::string>());
    }
    value = std::move(read);
}

void JsonFieldReader::Value(std::string_view name, std::vector<int>& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    std::vector<int> read;
    if (!json->is_array()) Fail(name, "expected an array of integers");
    for (const auto& item : *json) {
        if (!IsInt(item)) Fail(name, "expected an array of integers");
        read.push_back(item.get<int>());
    }
    value = std::move(read);
}

void JsonFieldReader::Value(std::string_view name, std::vector<float>& value) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    std::vector<float> read;
    if (!json->is_array()) Fail(name, "expected an array of numbers");
    for (const auto& item : *json) {
        const std::optional<float> number = FloatFromJson(item);
        if (!number) Fail(name, "expected an array of numbers");
        read.push_back(*number);
    }
    value = std::move(read);
}

GameObject* JsonFieldReader::Resolve(const std::string& field, const nlohmann::json& value) const {
    if (value.is_null()) return nullptr;
    if (value.is_string()) {
        const std::string path = value.get<std::string>();
        if (path.empty() || !refs_.findPath) Fail(field, kRefRule);
        GameObject* object = refs_.findPath(path);
        if (!object) Fail(field, "no object at '" + path + "'");
        return object;
    }
    if (!value.is_object() || value.size() != 1) Fail(field, kRefRule);
    if (auto it = value.find("prefab"); it != value.end() && it->is_string()) {
        try {
            return Prefabs::Get(it->get<std::string>());
        } catch (const ContentError& e) {
            Fail(field, "prefab '" + it->get<std::string>() + "': " + e.what());
        }
    }
    if (auto it = value.find("id"); it != value.end() && IsInt(*it)) {
        GameObject* object = refs_.world.FindById(it->get<int>());
        if (!object) Fail(field, "no live object with id " + it->dump());
        return object;
    }
    if (auto it = value.find("rel"); it != value.end()) return ResolveRel(field, *it);
    Fail(field, kRefRule);
}

GameObject* JsonFieldReader::ResolveRel(const std::string& field, const nlohmann::json& path) const {
    if (!refs_.relRoot) Fail(field, R"("rel" paths belong in prefab files and clones)");
    if (path == ".") return refs_.relRoot;
    GameObject* object = nullptr;
    if (path.is_string() && !path.get<std::string>().empty()) {
        object = refs_.relRoot->FindPath(path.get<std::string>());
    } else if (path.is_array()) {
        object = refs_.relRoot;
        for (const auto& index : path) {
            if (!IsInt(index)) Fail(field, R"("rel" expects a path or an array of child indices)");
            object = object ? object->Child(index.get<int>()) : nullptr;
        }
    } else {
        Fail(field, R"("rel" expects a path or an array of child indices)");
    }
    if (!object) Fail(field, "no object at \"rel\" " + path.dump());
    return object;
}

void JsonFieldReader::Ref(std::string_view name, const RefSlot& slot) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    const std::string field(name);
    GameObject* object = Resolve(field, *json);
    if (!slot.set(object)) Fail(field, "'" + object->Path() + "' has no " + std::string(slot.wanted));
}

void JsonFieldReader::RefList(std::string_view name, const RefListSlot& slot) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    if (!json->is_array()) Fail(name, "expected an array of references");
    auto itemName = [&](size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; };
    std::vector<GameObject*> objects;
    for (size_t i = 0; i < json->size(); ++i) objects.push_back(Resolve(itemName(i), (*json)[i]));
    if (slot.set(objects)) return;
    // The slot only says that some object lacks the component; find which, for the message.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && !slot.set({objects[i]}))
            Fail(itemName(i), "'" + objects[i]->Path() + "' has no " + std::string(slot.wanted));
}

void JsonFieldReader::Asset(std::string_view name, const AssetSlot& slot) {
    const nlohmann::json* json = Find(name);
    if (!json) return;
    std::vector<std::string> names;
    if (slot.isList) {
        if (!json->is_array()) Fail(name, "expected an array of " + std::string(slot.kind) + " names");
        for (const auto& item : *json) {
            if (!item.is_string()) Fail(name, "expected an array of " + std::string(slot.kind) + " names");
            names.push_back(item.get<std::string>());
        }
    } else if (json->is_string()) {
        names.push_back(json->get<std::string>());
    } else if (!json->is_null()) {
        Fail(name, "expected a " + std::string(slot.kind) + " name or null");
    }
    try {
        slot.setNames(names);
    } catch (const ContentError& e) {
        Fail(name, e.what());
    }
}

} // namespace engine
