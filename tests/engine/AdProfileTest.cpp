/*
 * Checks how an ad profile is built, either from the names "none" and "fill" or from JSON text,
 * and what it then answers for each ad format. Parsed text starts from the values of "fill" and
 * overrides just the keys it gives. Input that breaks a rule is refused with a ContentError
 * carrying the file, the offending key and the rule.
 */
#include "engine/platform/ads/AdProfile.h"

#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"

namespace {

using engine::ads::AdFormat;
using engine::ads::AdProfile;
using engine::ads::RewardTiming;

TEST(AdProfile, NoneAnswersNothingAndFillServesEveryFormat) {
    EXPECT_FALSE(AdProfile::Load("none").answers);
    const AdProfile fill = AdProfile::Load("fill");
    EXPECT_TRUE(fill.answers);
    EXPECT_TRUE(fill.initializes);
    for (AdFormat format : engine::ads::kAdFormats) {
        const auto& f = fill.Of(format);
        EXPECT_TRUE(f.LoadSucceeds(0) && f.LoadSucceeds(7)) << AdFormatName(format);
        EXPECT_DOUBLE_EQ(f.loadSeconds, 0.5);
        EXPECT_TRUE(f.displays);
        EXPECT_EQ(f.reward, RewardTiming::BeforeClose);
        EXPECT_EQ(f.closeAfter, 3.0);
    }
}

TEST(AdProfile, AKeyLeftOutKeepsFillsValueAndTheLastLoadRepeats) {
    const AdProfile p = AdProfile::Parse(R"({"init": {"after": 2},
        "interstitial": {"loads": ["fail", "fail", "ok"], "closeAfter": "never"},
        "rewarded": {"reward": "after-close", "display": "fail"}})",
                                         "p.json");
    EXPECT_TRUE(p.initializes);
    EXPECT_DOUBLE_EQ(p.initAfter, 2.0);
    const auto& inter = p.Of(AdFormat::Interstitial);
    // The attempt number is zero-based and indexes the loads list. Attempts 0, 1 and 2 read fail,
    // fail, ok, and attempt 9 lies past the end, so it repeats the last entry and succeeds.
    EXPECT_EQ((std::vector<bool>{inter.LoadSucceeds(0), inter.LoadSucceeds(1), inter.LoadSucceeds(2), inter.LoadSucceeds(9)}),
              (std::vector<bool>{false, false, true, true}));
    // "never" becomes an empty optional, which differs from leaving the key out: that would keep
    // the 3 seconds of "fill".
    EXPECT_FALSE(inter.closeAfter.has_value());
    EXPECT_DOUBLE_EQ(inter.loadSeconds, 0.5);
    EXPECT_EQ(p.Of(AdFormat::Rewarded).reward, RewardTiming::AfterClose);
    EXPECT_FALSE(p.Of(AdFormat::Rewarded).displays);
    EXPECT_TRUE(p.Of(AdFormat::AppOpen).displays);
    EXPECT_FALSE(AdProfile::Parse(R"({"init": {"result": "never"}})", "p.json").initializes);
}

TEST(AdProfile, AProfileThatIsNotValidIsRefusedNamingItsKey) {
    // Each pair is a profile text and the exact key the error must name. List entries are named by
    // zero-based index, and a root that is not an object is reported as "(file)". Allowed keys
    // depend on the format: "display" is taken under rewarded but refused under banner.
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "(file)"},
        {"{\"interstital\": {}}", "interstital"},
        {"{\"init\": {\"result\": \"yes\"}}", "init.result"},
        {"{\"init\": {\"after\": -1}}", "init.after"},
        {"{\"interstitial\": {\"loads\": []}}", "interstitial.loads"},
        {"{\"interstitial\": {\"loads\": [\"ok\", \"maybe\"]}}", "interstitial.loads[1]"},
        {"{\"rewarded\": {\"reward\": \"later\"}}", "rewarded.reward"},
        {"{\"appOpen\": {\"closeAfter\": \"soon\"}}", "appOpen.closeAfter"},
        {"{\"banner\": {\"display\": \"ok\"}}", "banner.display"},
        {"{\"interstitial\": {\"reward\": \"none\"}}", "interstitial.reward"},
        {"{\"extraInterstitial\": {\"loadSeconds\": \"fast\"}}", "extraInterstitial.loadSeconds"},
    };
    for (const auto& [text, key] : cases) {
        try {
            AdProfile::Parse(text, "bad.json");
            // Reached when Parse returns without throwing. The failure is non-fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << text << " was taken";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), "bad.json");
            EXPECT_EQ(e.Entry(), key) << text << ": " << e.what();
            EXPECT_FALSE(e.Rule().empty());
        }
    }
    EXPECT_THROW(AdProfile::Parse("{", "bad.json"), engine::ContentError);
    EXPECT_THROW(AdProfile::Load("/no/such/profile.json"), engine::ContentError);
}

} // namespace
