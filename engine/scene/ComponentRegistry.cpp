/*
 * Keeps one table from component type name to factory: Add fills it, and Create and Has look names
 * up in it, Create giving null for an unknown one.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cassert>
#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so an Add during static initialisation still finds it constructed.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void ComponentRegistry::Add(std::string_view typeName, Factory factory) {
    auto [it, added] = Factories().try_emplace(std::string(typeName), factory);
    assert((added || it->second == factory) && "two component types share one name");
    (void)it;
    (void)added;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) { return Factories().contains(typeName); }

} // namespace engine
