/*
 * Keeps the clips and holds that are registered by name, and finds them again for the rig.
 */
#include "engine/anim/RigLibrary.h"

#include <map>

#include "engine/core/Session.h"

namespace engine {
namespace {

// One map per function type, so a clip and a hold may share a name. std::less<> lets find take a
// string_view without building a string.
template <typename T>
std::map<std::string, T, std::less<>>& Library() {
    static std::map<std::string, T, std::less<>> library;
    return library;
}

// The game adds its clips and holds again as it boots.
const Session::Piece piece("rig clips and holds", [] {
    Library<Clip>().clear();
    Library<Hold>().clear();
});

template <typename T>
T Find(std::string_view name) {
    const auto& library = Library<T>();
    const auto found = library.find(name);
    return found == library.end() ? nullptr : found->second;
}

} // namespace

// Adding a name that is already there replaces its function.
void AddClip(std::string name, Clip clip) { Library<Clip>()[std::move(name)] = clip; }
void AddHold(std::string name, Hold hold) { Library<Hold>()[std::move(name)] = hold; }
Clip FindClip(std::string_view name) { return Find<Clip>(name); }
Hold FindHold(std::string_view name) { return Find<Hold>(name); }

} // namespace engine
