#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// A list of listeners a control calls when something happens to it. Invoke walks a snapshot: a
// listener added during the call waits for the next one, a listener removed during it is skipped.
// A listener that throws is logged and the others still run.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        entries_.push_back(std::make_shared<Entry>(Entry{nextId_, std::move(listener)}));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const auto& e) {
            if (e->id != id) return false;
            e->removed = true;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    int ListenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed) World::Guard(nullptr, "UI event listener", [&] { e->listener(args...); });
    }

private:
    struct Entry {
        int id;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

} // namespace engine
