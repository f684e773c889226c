#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Session.h"
#include "engine/core/World.h"

namespace Misc {

// A scene manager that exists once. The first object created wins; a later duplicate's whole
// object is removed at once, silently, before its AwakeHook can run.
template <class T>
class Singleton : public engine::Component {
public:
    // Empty until the first instance has been created, and again once it is gone.
    static T* Instance() { return instance_ ? instance_.Get() : nullptr; }

    void Awake() override {
        if (instance_) {
            world().DestroyImmediate(gameObject());
            return;
        }
        instance_ = engine::Handle<T>(static_cast<T*>(this));
        (void)piece_; // made with the first instance
        gameObject()->dontDestroyOnLoad = true;
        AwakeHook();
    }

    virtual void AwakeHook() {}

private:
    static inline engine::Handle<T> instance_;
    // A past session's instance must not answer in the next.
    static inline const engine::Session::Piece piece_{std::string(T::kTypeName), [] { instance_ = {}; }};
};

// The same registration for components whose fields hold dictionaries; nothing derives from it yet.
template <class T>
class SerializedSingleton : public Singleton<T> {};

} // namespace Misc
