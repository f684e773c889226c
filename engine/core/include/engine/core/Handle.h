#pragma once
#include <cassert>
#include <memory>

namespace engine {

// A weak reference to a scene object or component that can tell when its target is gone.
// Asking whether it is alive is always legal; reaching through it to a target that has been
// destroyed is a programmer error (an assert; release builds answer null).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target ? std::weak_ptr<T>(target->template SharedAs<T>()) : std::weak_ptr<T>()), set_(target) {}
    Handle(const std::shared_ptr<T>& target) : target_(target), set_(target != nullptr) {}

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
    void Reset() { target_.reset(); set_ = false; }

private:
    T* Peek() const {
        auto locked = target_.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return locked.get();
    }

    std::weak_ptr<T> target_;
    bool set_ = false;
};

} // namespace engine
