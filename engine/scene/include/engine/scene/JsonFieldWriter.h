#pragma once
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

// Writes a component's reflected fields as the JSON object a scene file would hold. How an
// object reference is written depends on where the JSON goes, so the caller encodes them.
class JsonFieldWriter final : public FieldVisitor {
public:
    using RefEncoder = std::function<nlohmann::json(GameObject& object)>;

    // Empty references are written as null without asking encodeRef.
    static nlohmann::json Write(Component& component, const RefEncoder& encodeRef);

private:
    explicit JsonFieldWriter(const RefEncoder& encodeRef) : encodeRef_(encodeRef) {}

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

    nlohmann::json& Slot(std::string_view name);
    nlohmann::json Encode(GameObject* object) const;

    const RefEncoder& encodeRef_;
    nlohmann::json out_ = nlohmann::json::object();
};

} // namespace engine
