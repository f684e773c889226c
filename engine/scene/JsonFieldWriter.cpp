/*
 * Turns a component's reflected fields into one JSON object. Write creates a visitor and hands it
 * to Reflect; each Value, Ref, RefList or Asset call then claims a key through Slot and fills it.
 * The visitor keeps only a reference to the caller's encoder, so it must not outlive the Write
 * call.
 */
#include "engine/scene/JsonFieldWriter.h"

#include <cassert>

#include "engine/scene/JsonFloat.h"

namespace engine {
namespace {

template <int N>
nlohmann::json Vector(const glm::vec<N, float>& value) {
    nlohmann::json out = nlohmann::json::array();
    // Goes through FloatToJson so that a non-finite component survives: (1, infinity) becomes
    // [1.0, "inf"].
    for (int i = 0; i < N; ++i) out.push_back(FloatToJson(value[i]));
    return out;
}

} // namespace

nlohmann::json JsonFieldWriter::Write(Component& component, const RefEncoder& encodeRef) {
    JsonFieldWriter writer(encodeRef);
    component.Reflect(writer);
    // out_ is a member, so a plain return would copy the whole JSON tree.
    return std::move(writer.out_);
}

nlohmann::json& JsonFieldWriter::Slot(std::string_view name) {
    assert(!out_.contains(name) && "a field is declared twice");
    // operator[] adds a missing key as null and returns it; with asserts off, a second field of
    // the same name overwrites the first.
    return out_[std::string(name)];
}

nlohmann::json JsonFieldWriter::Encode(GameObject* object) const { return object ? encodeRef_(*object) : nlohmann::json(nullptr); }

void JsonFieldWriter::Value(std::string_view name, bool& value) { Slot(name) = value; }
void JsonFieldWriter::Value(std::string_view name, int& value) { Slot(name) = value; }
void JsonFieldWriter::Value(std::string_view name, float& value) { Slot(name) = FloatToJson(value); }
void JsonFieldWriter::Value(std::string_view name, std::string& value) { Slot(name) = value; }
void JsonFieldWriter::Value(std::string_view name, glm::vec2& value) { Slot(name) = Vector(value); }
void JsonFieldWriter::Value(std::string_view name, glm::vec3& value) { Slot(name) = Vector(value); }
void JsonFieldWriter::Value(std::string_view name, glm::vec4& value) { Slot(name) = Vector(value); }
void JsonFieldWriter::Value(std::string_view name, std::vector<std::string>& value) { Slot(name) = value; }
void JsonFieldWriter::Value(std::string_view name, std::vector<int>& value) { Slot(name) = value; }

void JsonFieldWriter::Value(std::string_view name, std::vector<float>& value) {
    // Starting from array() makes an empty vector come out as [] and not as null.
    nlohmann::json& out = Slot(name) = nlohmann::json::array();
    for (float v : value) out.push_back(FloatToJson(v));
}

void JsonFieldWriter::Ref(std::string_view name, const RefSlot& slot) { Slot(name) = Encode(slot.get()); }

void JsonFieldWriter::RefList(std::string_view name, const RefListSlot& slot) {
    nlohmann::json& out = Slot(name) = nlohmann::json::array();
    for (GameObject* object : slot.get()) out.push_back(Encode(object));
}

void JsonFieldWriter::Asset(std::string_view name, const AssetSlot& slot) {
    const std::vector<std::string> names = slot.getNames();
    // A list stays an array even with no names; a single asset without a name becomes null.
    if (slot.isList) Slot(name) = names;
    else if (names.empty() || names.front().empty()) Slot(name) = nullptr;
    else Slot(name) = names.front();
}

} // namespace engine
