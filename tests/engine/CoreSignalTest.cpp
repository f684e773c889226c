#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Signal.h"

using namespace engine;

namespace {

TEST(CoreSignal, AConnectionListensWhileItLivesAndMayOutliveItsSignal) {
    std::vector<int> heard;
    Signal<int> changed;
    changed.AddListener([&](int v) { heard.push_back(v); }); // lives as long as the signal
    {
        Connection scoped = changed.Connect([&](int v) { heard.push_back(10 * v); });
        EXPECT_TRUE(scoped.Connected());
        changed.Invoke(1);
    }
    changed.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));

    Connection moved = changed.Connect([&](int v) { heard.push_back(100 * v); });
    moved = changed.Connect([&](int v) { heard.push_back(1000 * v); }); // the first one ends here
    EXPECT_EQ(changed.ListenerCount(), 2);

    Connection outliving;
    {
        Signal<int> gone;
        outliving = gone.Connect([](int) {});
    }
    EXPECT_FALSE(outliving.Connected());
    outliving.Disconnect(); // its signal is gone: nothing to reach, nothing to free twice
}

} // namespace
