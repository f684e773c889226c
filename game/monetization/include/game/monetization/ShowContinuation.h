#pragma once
#include <functional>
#include <utility>

namespace Monetize {

// The continuation of a full-screen ad: kept until the next show of its format replaces it, and
// run at most once per show, however many rewards, failures and closes the SDK reports for it.
class ShowContinuation {
public:
    void Store(std::function<void()> callback) {
        callback_ = std::move(callback);
        due_ = true;
    }
    // Runs it unless it already ran for this show.
    void RunOnce() {
        if (std::exchange(due_, false) && callback_) callback_();
    }
    bool Due() const { return due_; }

private:
    std::function<void()> callback_;
    bool due_ = false;
};

} // namespace Monetize
