// Many autoplayed matches, won and lost, on an ad network with faults, in one process: memory
// stays flat and no screen is a dead end (the bot ends its run, failing, on a screen it finds no
// way on from).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/match/GameRun.h"

namespace {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAsan = true;
#elif defined(__has_feature)
constexpr bool kUnderAsan = __has_feature(address_sanitizer);
#else
constexpr bool kUnderAsan = false;
#endif

int SoakMatches() {
    const char* text = std::getenv("RUNWAY_SOAK_MATCHES"); // the long form sets 1000
    // Under the sanitizers only the play is checked, not the memory: a few matches do.
    return text ? std::max(4, std::atoi(text)) : kUnderAsan ? 6 : 30;
}

long Median(std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

TEST(Soak, ManyMatchesInOneProcessKeepMemoryFlat) {
    GameRunner runner;
    Options options;
    options.headless = true;
    options.content = RUNWAY_CONTENT_DIR;
    options.save = runner.SavePath().string();
    options.autoplay = "random";
    // Every rewarded ending, and ads that fail to load every other time or reward only after
    // their close.
    options.romance = "hug";
    options.claim = "multiple";
    options.unlock = "free";
    const auto profile = runner.Dir() / "faults.json";
    runner.WriteFile(profile, R"({"interstitial": {"loads": ["fail", "ok"]}, "extraInterstitial": {"loads": ["ok", "fail"]},
                                  "rewarded": {"loads": ["ok", "fail", "ok"], "reward": "after-close"}})");
    options.ads = profile.string();
    options.matches = SoakMatches();
    options.maxSeconds = 400.0 * options.matches;
    options.seed = 5;
    int adsShown = 0, wins = 0, losses = 0;
    engine::Connection listener = engine::Analytics::Sent().Connect([&](const std::string& name, const engine::Analytics::Params&) {
        adsShown += name == "Show Ad Int" || name == "Show Ad Rv";
        wins += name == "Level Win";
        losses += name == "Level Lose";
    });
    GameSession session(options);
    engine::Log::SetStderrLevel(engine::LogLevel::Warning); // a thousand matches of analytics lines say nothing here
    session.Boot();
    std::vector<long> samples;
    std::optional<int> code;
    for (long frame = 0; !code && engine::Time::time < *options.maxSeconds; ++frame) {
        session.Step();
        if (frame % 600 == 0) samples.push_back(ResidentKiB());
        code = session.Ended();
    }
    listener.Disconnect();
    ASSERT_EQ(code, GameSession::kExitDone) << "the bot did not finish its matches";
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(adsShown, 0);
    // Freed memory waits in the sanitizer's quarantine, so resident memory grows by design there;
    // its leak check at exit stands in for this one.
    if (kUnderAsan) GTEST_SKIP() << "resident memory is not flat under AddressSanitizer";
    ASSERT_GE(samples.size(), 10u);
    // After the warm-up (every screen and popup built once, the first photos taken): a tenth of
    // the run from its first quarter on, against its last tenth.
    const size_t tenth = samples.size() / 10, quarter = samples.size() / 4;
    const long early = Median({samples.begin() + quarter, samples.begin() + quarter + tenth});
    const long late = Median({samples.end() - tenth, samples.end()});
    const double growth = 100.0 * (late - early) / early;
    std::printf(
        "soak: %d matches (%d won, %d lost, %d ads shown), resident memory %ld KiB after warm-up, %ld KiB at the end (%+.1f %%)\n",
        options.matches, wins, losses, adsShown, early, late, growth);
    EXPECT_LE(growth, 5.0);
}

} // namespace
