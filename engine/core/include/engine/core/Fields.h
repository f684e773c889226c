#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;

// A type-erased reference field: to a scene object, or to a component found on it.
struct RefSlot {
    std::string_view wanted;              // "GameObject" or the component's type, for messages
    std::function<GameObject*()> get;     // the object referred to, or null
    std::function<bool(GameObject*)> set; // false when the object lacks the wanted component
};

struct RefListSlot {
    std::string_view wanted;
    std::function<std::vector<GameObject*>()> get;
    std::function<bool(const std::vector<GameObject*>&)> set; // false when one lacks the component
};

// A field naming a content asset (a level, a material, a sprite...). Setting resolves the name
// through the asset database and throws a content error when there is no such asset.
struct AssetSlot {
    std::string_view kind;
    std::function<std::vector<std::string>()> getNames;
    std::function<void(const std::vector<std::string>&)> setNames;
    bool isList = false;
};

// Visits the fields a component exposes to scene files and to cloning. Each component lists its
// fields once, in Reflect, with Field(name, member).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, int& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, glm::vec2& value) = 0;
    virtual void Value(std::string_view name, glm::vec3& value) = 0;
    virtual void Value(std::string_view name, glm::vec4& value) = 0;
    virtual void Value(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Value(std::string_view name, std::vector<int>& value) = 0;
    virtual void Value(std::string_view name, std::vector<float>& value) = 0;
    virtual void Ref(std::string_view name, const RefSlot& slot) = 0;
    virtual void RefList(std::string_view name, const RefListSlot& slot) = 0;
    virtual void Asset(std::string_view name, const AssetSlot& slot) = 0;

    template <class T>
    void Field(std::string_view name, T& value);
    // A number content may set only from min to max: a reader of files refuses any other value.
    template <class T>
    void Field(std::string_view name, T& value, T min, T max) {
        Field(name, value);
        Range(name, static_cast<double>(value), static_cast<double>(min), static_cast<double>(max));
    }

    // A list the game picks from: a reader of files refuses fewer than minEntries.
    template <class T>
    void Field(std::string_view name, std::vector<T>& value, std::size_t minEntries) {
        Field(name, value);
        Entries(name, value.size(), minEntries);
    }

protected:
    virtual void Range(std::string_view /*name*/, double /*value*/, double /*min*/, double /*max*/) {}
    virtual void Entries(std::string_view /*name*/, std::size_t /*count*/, std::size_t /*minEntries*/) {}
};

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsHandleVector : std::false_type {};
template <class T>
struct IsHandleVector<std::vector<Handle<T>>> : std::true_type {
    using Target = T;
};
template <class T> concept AssetRefLike = requires(T t) {
    typename T::AssetType;
    t.Name();
};
template <class T>
struct IsAssetVector : std::false_type {};
template <AssetRefLike T>
struct IsAssetVector<std::vector<T>> : std::true_type {
    using Ref = T;
};

template <class T>
GameObject* OwnerOf(T* target) {
    if constexpr (std::is_same_v<T, GameObject>) return target;
    else return target ? target->gameObject() : nullptr;
}
template <class T>
T* Resolve(GameObject* object);
template <class T>
constexpr std::string_view WantedName() {
    if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else return T::kTypeName;
}
} // namespace detail

} // namespace engine

#include "engine/core/FieldsImpl.h"
