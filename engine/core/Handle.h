#pragma once
#include <memory>

namespace engine {

// A weak reference to a scene object or component that can tell when its target is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target ? std::weak_ptr<T>(target->template SharedAs<T>()) : std::weak_ptr<T>()) {}
    Handle(const std::shared_ptr<T>& target) : target_(target) {}

    // Null when the target was never set, has been destroyed, or no longer exists.
    T* Get() const {
        auto locked = target_.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return locked.get();
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { target_.reset(); }

private:
    std::weak_ptr<T> target_;
};

} // namespace engine
