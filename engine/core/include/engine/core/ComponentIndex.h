#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class ComponentIndexBase {
public:
    virtual ~ComponentIndexBase() = default;
};

// The components of one kind that joined the world's index, so a system reaches its members
// without walking the scene. Members hold no share of one another: a destroyed one simply stops
// being listed.
template <class T>
class ComponentIndex final : public ComponentIndexBase {
public:
    // Each member joins once, typically from its Awake.
    void Add(T& member) { members_.emplace_back(&member); }

    // The members still alive, in the order they joined. The list is the index's own, reused so
    // that a frame asks for it without allocating: it holds until the next call.
    const std::vector<T*>& Live() {
        live_.clear();
        std::erase_if(members_, [&](const Handle<T>& h) {
            if (!h) return true;
            live_.push_back(h.Get());
            return false;
        });
        return live_;
    }

private:
    std::vector<Handle<T>> members_;
    std::vector<T*> live_;
};

namespace detail {
std::size_t NextTypeKey();
// A small number per type, for the world's tables kept by type.
template <class T>
std::size_t TypeKey() {
    static const std::size_t key = NextTypeKey();
    return key;
}
} // namespace detail

} // namespace engine
