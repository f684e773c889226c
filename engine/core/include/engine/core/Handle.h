#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Slots.h"

namespace engine {

// A weak reference to a scene object or component that can tell when its target is gone: the
// target's slot in the world's table and that slot's generation, so a lookup is one index and one
// compare. Asking whether it is alive is always legal; reaching through it to a target that has
// been destroyed is a programmer error (an assert; release builds answer null).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ref_(target ? SlotOf(*target) : SlotRef{}), set_(target != nullptr) {
        assert((!target || ref_.generation != 0) && "a handle needs a target the world owns");
    }

    // The target, or null when none was ever set.
    T* Get() const {
        T* live = Peek();
        assert((live || !set_) && "handle to a destroyed object: ask IsAlive() first");
        return live;
    }
    T* operator->() const { return Get(); }
    bool IsAlive() const { return Peek() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const Handle& other) const { return Peek() == other.Peek(); }
    bool operator==(const T* other) const { return Peek() == other; }
    void Reset() {
        ref_ = {};
        set_ = false;
    }

private:
    T* Peek() const {
        const SlotTable* table = SlotTable::Current();
        const SlotTable::Slot* slot = table ? table->Find(ref_) : nullptr;
        if (!slot) return nullptr;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) return slot->object.get();
        else return static_cast<T*>(slot->component.get());
    }

    SlotRef ref_;
    bool set_ = false;
};

} // namespace engine
