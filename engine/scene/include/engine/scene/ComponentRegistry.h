#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// Component types by the name scene files use. Registration is an explicit call at start-up:
// static initialisers in a static library are dropped by the linker when nothing else refers
// to their file.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // Registering the same type again is harmless; two types under one name is a programmer error.
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Component, T>);
        Add(T::kTypeName, &Make<T>);
    }

    // A new component of that type, or null when no type has the name.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);

private:
    template <class T>
    static std::unique_ptr<Component> Make() {
        return std::make_unique<T>();
    }
    static void Add(std::string_view typeName, Factory factory);
};

} // namespace engine
