#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a connection reaches its signal through; it outlives neither, so either may go first.
struct SignalState {
    struct Entry {
        int id;
        std::shared_ptr<void> listener; // a std::function of the signal's signature
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    int nextId = 1;

    void Remove(int id);
};

// Logs what a listener threw (once: a log listener that throws is not called again for it).
void ReportListenerError(const char* what);
} // namespace detail

// A listener's hold on a signal: it disconnects when it goes, so a listener never outlives the
// one who connected it. Safe to keep past the signal.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalState> state, int id) : state_(std::move(state)), id_(id) {}
    Connection(Connection&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            state_ = std::move(other.state_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto state = state_.lock()) state->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::SignalState> state_;
    int id_ = 0;
};

// Listeners called when something happens, in the order they connected. Invoke walks a snapshot:
// a listener connected during the call waits for the next one, a listener disconnected during it
// is skipped. A listener that throws is logged and the others still run.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Connected while the returned connection lives.
    Connection Connect(Listener listener) { return Connection(State(), Add(std::move(listener))); }
    // Connected as long as the signal lives: for a listener that goes with the signal's owner,
    // such as a view's handler on its own button.
    void AddListener(Listener listener) { Add(std::move(listener)); }
    void RemoveAllListeners() {
        if (!state_) return;
        for (auto& e : state_->entries) e->removed = true;
        state_->entries.clear();
    }
    int ListenerCount() const { return state_ ? static_cast<int>(state_->entries.size()) : 0; }

    void Invoke(Args... args) const {
        if (!state_ || state_->entries.empty()) return;
        const auto snapshot = state_->entries;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            try {
                (*static_cast<const Listener*>(e->listener.get()))(args...);
            } catch (const std::exception& error) {
                detail::ReportListenerError(error.what());
            } catch (...) {
                detail::ReportListenerError(nullptr);
            }
        }
    }

private:
    const std::shared_ptr<detail::SignalState>& State() {
        if (!state_) state_ = std::make_shared<detail::SignalState>();
        return state_;
    }
    int Add(Listener listener) {
        auto& state = *State();
        const int id = state.nextId++;
        state.entries.push_back(std::make_shared<detail::SignalState::Entry>(
            detail::SignalState::Entry{id, std::make_shared<Listener>(std::move(listener))}));
        return id;
    }

    std::shared_ptr<detail::SignalState> state_;
};

} // namespace engine
