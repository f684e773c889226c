// The ads through the binary: --ads profiles, the ads log, script commands on the ad network and
// the app's lifecycle, and the bot playing the ads.
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/core/Session.h"
#include "engine/platform/UtcClock.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameData.h"
#include "tests/match/GameRun.h"

namespace {

// Serves below as the unit of tolerance: two frames are about 0.033 s, the slack given to retries
// that start on a frame rather than at an exact instant.
constexpr double kFrame = 1.0 / 60.0;

// What one launch of the game leaves behind, gathered by Run so that tests can check the exit
// code, the ad traffic and the engine's messages side by side.
struct AdsRun {
    GameRun run;
    std::vector<nlohmann::json> ads; // the ads log, line by line
    std::string log;                 // the engine log
};

// Each test starts a run through Run or Script and then questions the returned logs with the
// static counters. The counters hold no state, so results from several runs can be compared in one
// test.
class AdsRunTest : public testing::Test {
protected:
    // A run on the network of `profile` ("fill" or JSON text), with the ads and engine logs.
    AdsRun Run(const std::string& profile, std::vector<std::string> args) {
        // The word "fill" goes to the binary as it is. Other text is saved as profile.json and
        // passed by path, which is why the refusal test can expect that file name in the error.
        std::string ads = profile;
        if (profile != "fill") {
            runner_.WriteFile(runner_.Dir() / "profile.json", profile);
            ads = (runner_.Dir() / "profile.json").string();
        }
        // Tests that run several cases reuse the directory, so a run that stopped before writing
        // its logs would otherwise be judged by the previous run's files. Removing a file that
        // does not exist is no error.
        for (const char* file : {"ads.jsonl", "log.txt"}) std::filesystem::remove(runner_.Dir() / file);
        args.insert(args.end(), {"--ads", ads, "--ads-log", (runner_.Dir() / "ads.jsonl").string(), "--log",
                                 (runner_.Dir() / "log.txt").string()});
        // Braced initialisers are evaluated left to right, so the run has ended before log.txt is
        // read. Swapping the fields of AdsRun would break that order.
        AdsRun result{runner_.Run(args), {}, ReadText("log.txt")};
        // If the run wrote no ads log, the stream fails to open, the loop ends at once and ads
        // stays empty.
        std::ifstream in(runner_.Dir() / "ads.jsonl");
        // parse throws on a line that is not whole JSON, so a damaged log fails the test instead
        // of lowering a count.
        for (std::string line; std::getline(in, line);) result.ads.push_back(nlohmann::json::parse(line));
        return result;
    }
    AdsRun Script(const std::string& profile, const std::string& script) {
        runner_.WriteFile(runner_.Dir() / "script.txt", script);
        return Run(profile, {"--script", (runner_.Dir() / "script.txt").string()});
    }
    std::string ReadText(const char* file) const {
        // A missing file reads as an empty string, so runs refused at start can still be returned
        // with an empty log.
        std::ifstream in(runner_.Dir() / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The lines are const, and indexing const JSON needs the key to exist, so each line of the ads
    // log must carry both "format" and "what".
    static int Count(const AdsRun& r, const std::string& format, const std::string& what) {
        return static_cast<int>(std::count_if(
            r.ads.begin(), r.ads.end(), [&](const nlohmann::json& line) { return line["format"] == format && line["what"] == what; }));
    }
    // Game seconds from each failed load of the format to the load that retries it.
    static std::vector<double> RetryDelays(const AdsRun& r, const std::string& format) {
        std::vector<double> delays;
        // Holds the time of a failure that has not been retried yet, and is empty otherwise.
        std::optional<double> failedAt;
        for (const auto& line : r.ads) {
            if (line["format"] != format) continue;
            if (line["what"] == "load-failed") failedAt = line["time"].get<double>();
            // The exchange clears the failure as it is used, so one failure pairs with one load. A
            // failure at 10.0 and a load at 12.0 give 2.0, and a load with no failure before it
            // adds nothing.
            if (line["what"] == "load" && failedAt) delays.push_back(line["time"].get<double>() - *std::exchange(failedAt, {}));
        }
        return delays;
    }
    // An event carries its text in a parameter of the same name as the event, so name is used for
    // both lookups. valuePart narrows the count to events whose text contains it.
    static int Events(const GameRun& run, const std::string& name, const std::string& valuePart = "") {
        return static_cast<int>(std::count_if(run.events.begin(), run.events.end(), [&](const nlohmann::json& e) {
            return e["event"] == name && e["params"][name].get<std::string>().find(valuePart) != std::string::npos;
        }));
    }
    static int Lines(const std::string& log, const std::string& text) {
        int count = 0;
        // The search resumes one character after the last hit and counts occurrences, so two hits
        // on one log line count as two.
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // GoogleTest builds a new fixture for each test, but the runs inside one test share this
    // runner and its save. Tests that need a fresh start remove the save between runs.
    GameRunner runner_;
};

TEST_F(AdsRunTest, FailedInterstitialLoadsBackOffWithACounterEachAndStartOverAfterASuccess) {
    // The interstitial fails seven times, loads, is shown after a loss, then fails once more; the
    // extra interstitial fails twice meanwhile on its own counter.
    const AdsRun r = Run(R"({"interstitial": {"loads": ["fail", "fail", "fail", "fail", "fail", "fail", "fail",
                                                         "ok", "fail", "ok"]},
                             "extraInterstitial": {"loads": ["fail", "fail", "ok"]}})",
                         {"--autoplay", "wrong", "--matches", "5", "--seed", "3"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    // Seven failures double the delay from 2 s until it stays at 64 s. The last 2 belongs to the
    // failure after the successful load, which shows that a success resets the counter.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64, 2};
    const std::vector<double> delays = RetryDelays(r, "interstitial");
    // This has to stop the test on a mismatch, because the loop below indexes delays by the length
    // of expected.
    ASSERT_EQ(delays.size(), expected.size()) << "the shown interstitial's reload failed once more";
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 2 * kFrame) << "retry " << i + 1;
    const std::vector<double> extra = RetryDelays(r, "extraInterstitial");
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_NEAR(extra[0], 2, 2 * kFrame);
    EXPECT_NEAR(extra[1], 4, 2 * kFrame);
    EXPECT_GE(Count(r, "interstitial", "closed"), 1);
    // Ties the two records together: each interstitial closed on the ad network must have exactly
    // one matching analytics event from the game.
    EXPECT_EQ(Count(r, "interstitial", "closed"), Events(r.run, "Show Ad Int"));
}

TEST_F(AdsRunTest, TheBotClosesAFullScreenAdAsSoonAsItsCloseButtonMayBeTapped) {
    const AdsRun r = Run("fill", {"--autoplay", "wrong", "--matches", "1", "--seed", "3"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    std::map<std::string, std::string> utc;
    for (const auto& line : r.ads)
        if (line["format"] == "interstitial") utc[line["what"]] = line["utc"];
    // Checked before the lookups below, since indexing the map with a missing name would insert an
    // empty stamp and stod would then throw.
    ASSERT_TRUE(utc.count("displayed") && utc.count("closed")) << r.run.output;
    // Seconds and milliseconds of the two stamps: the close came 2 s (the close delay) after the
    // display, before fill's own close at 3 s.
    auto seconds = [](const std::string& stamp) { return std::stod(stamp.substr(17, 6)); };
    double shown = seconds(utc["displayed"]), closed = seconds(utc["closed"]);
    // Only the seconds of the stamps are compared, so a close in the next minute looks earlier.
    // With 59.2 shown and 1.2 closed, adding 60 gives 61.2 and a gap of 2.0. This holds for gaps
    // under a minute.
    if (closed < shown) closed += 60;
    EXPECT_NEAR(closed - shown, 2.0, 0.05);
    EXPECT_EQ(r.run.state["shown"], nlohmann::json({"MainView"})) << "the match ended through the defeat popup";
}

TEST_F(AdsRunTest, TheSdkKeyIsNeverWritten) {
    std::ifstream scene(runner_.ContentDir() / "scenes/Main.json");
    const auto json = nlohmann::json::parse(scene);
    std::string key;
    for (const auto& group : json["objects"])
        for (const auto& child : group.value("children", nlohmann::json::array()))
            for (const auto& c : child.value("components", nlohmann::json::array()))
                if (c["type"] == "MaxAd") key = c["sdkKey"];
    // Makes sure the search really found the key in the scene. Without it the checks below could
    // look for the wrong text and prove nothing.
    ASSERT_EQ(key.size(), 86u);
    const AdsRun r = Run("fill", {"--autoplay", "wrong", "--matches", "1", "--seed", "3"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    // The ads log is read again as raw text because r.ads holds it already parsed, and the key
    // must not appear anywhere in the file as written.
    for (const std::string& written : {r.run.output, r.log, ReadText("ads.jsonl"), r.run.state.dump()})
        EXPECT_EQ(written.find(key), std::string::npos);
}

TEST_F(AdsRunTest, AProfileThatIsNotValidIsRefusedWithExitCodeTwoNamingTheKey) {
    // Each profile is paired with the path its error must name. List places count from zero, so
    // the bad second entry is loads[1].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"interstitial": {"loads": ["ok", "sometimes"]}})", "interstitial.loads[1]"},
        {R"({"rewards": {}})", "rewards"},
        {R"({"init": {"result": "later"}})", "init.result"},
    };
    for (const auto& [profile, key] : cases) {
        const AdsRun r = Run(profile, {"--max-seconds", "1"});
        EXPECT_EQ(r.run.exitCode, 2) << profile;
        // The colon after the key is part of the search, so the message must name the full path
        // and not just begin with it.
        EXPECT_NE(r.run.output.find(std::string("profile.json: ") + key + ": "), std::string::npos) << r.run.output;
    }
}

// The scene's MaxAd settings, found wherever the object sits.
nlohmann::json* MaxAdSettings(nlohmann::json& objects) {
    // Searches depth first and stops at the first match. The result points into the caller's JSON,
    // so writing through it changes that tree, and it must not outlive it.
    for (auto& object : objects) {
        for (auto& c : object.value("components", nlohmann::json::array()))
            if (c["type"] == "MaxAd") return &object["components"][0];
        if (object.contains("children"))
            if (auto* found = MaxAdSettings(object["children"])) return found;
    }
    // Inside the recursion this only means that this branch has none and the search goes on; the
    // outermost call returns it when the whole scene has none.
    return nullptr;
}

TEST_F(AdsRunTest, BrokenAdSettingsStopTheGameAtStartNamingTheSettingButNeverTheKey) {
    // The broken scenes are written under the returned path, and the runs below have to load their
    // content from there for the changed setting to be noticed.
    const auto content = runner_.CopyContent();
    std::ifstream in(content / "scenes/Main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    struct Case {
        const char* setting;
        nlohmann::json value;
        // The text that must directly follow the setting's name in the error.
        const char* rule;
    };
    for (const Case& c : {Case{"sdkKey", "not-a-key-of-86-characters", "must be 86 letters"},
                          Case{"bannerPosition", "Bottom", "\"Bottom\" is no position"},
                          Case{"androidRvAdUnitId", "", "an enabled format needs its unit id"},
                          Case{"androidExtraInterstitialAdUnitId", "a84f2d6e1c9b0537", "must differ from androidInterstitialAdUnitId"},
                          Case{"watchdogSeconds", 0, "must be a number of seconds above 0"},
                          Case{"displayedRvWatchdogSeconds", -1, "must be a number of seconds above 0"}}) {
        SCOPED_TRACE(c.setting);
        // Each case starts again from the scene as read, so one setting is broken at a time and
        // the error can only be about that one.
        nlohmann::json broken = scene;
        auto* settings = MaxAdSettings(broken["objects"]);
        ASSERT_NE(settings, nullptr);
        (*settings)[c.setting] = c.value;
        runner_.WriteFile(content / "scenes/Main.json", broken.dump());
        const GameRun run = runner_.Run({"--max-seconds", "1"});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(std::string("scenes/Main.json: Managers/MaxAd: MaxAd.") + c.setting + ": " + c.rule),
                  std::string::npos)
            << run.output;
        // The start of the bad sdkKey value used above. The message may quote a bad position such
        // as "Bottom", but for the key it must state the rule without repeating the value.
        EXPECT_EQ(run.output.find("not-a-key"), std::string::npos);
    }
}

TEST(AdScript, AdAndClockLinesAreReadOrRefusedWithTheirLine) {
    std::string error;
    const auto commands = ParseScript("ad close\nad reward\nad fail-display\nclock +3h59m\nclock +90s\nclock +1d2h\n"
                                      "clock +0.5m\n",
                                      error);
    ASSERT_TRUE(commands) << error;
    std::vector<double> seconds;
    for (const auto& c : *commands)
        if (c.kind == ScriptCommand::Kind::Clock) seconds.push_back(c.seconds);
        else EXPECT_EQ(c.kind, ScriptCommand::Kind::Ad);
    // Units add up within a line: 3h59m is 10800 + 3540 = 14340 s, and 1d2h is 86400 + 7200 =
    // 93600 s. Fractions are allowed, so 0.5m is 30 s.
    EXPECT_EQ(seconds, (std::vector<double>{14340, 90, 93600, 30}));
    EXPECT_EQ((*commands)[2].name, "fail-display");
    // About 1e300, which a double can still hold even after being multiplied by 86400 for days.
    // Such values have to be refused by a limit, as they do not turn into infinity.
    const std::string nines(300, '9');
    // Besides malformed lines, the list steps just past the limit: 36525 days are 3155760000 s, so
    // one second more must be refused for both clock and wait.
    for (const std::string& bad : std::vector<std::string>{"ad", "ad open", "ad close now", "clock 3h", "clock +", "clock +3x",
                                                           "clock +h", "clock +3h59", "clock +-1h", "clock +90000d", "clock +36525d1s",
                                                           "clock +" + nines + "s", "clock +" + nines + "d" + nines + "d",
                                                           "wait " + nines, "wait 3155760001", "until view MainView 1e300"}) {
        EXPECT_FALSE(ParseScript("wait 1\n" + bad + "\n", error)) << bad;
        EXPECT_NE(error.find("script line 2"), std::string::npos) << error;
    }
    EXPECT_TRUE(ParseScript("clock +36525d\nwait 3155760000\n", error)) << "a century is the most: " << error;
    EXPECT_FALSE(ParseScript("clock +36000d\nwait 1\nclock +600d\n", error)) << "the clock holds a century in all";
    EXPECT_NE(error.find("script line 3"), std::string::npos) << error;
}

TEST(AdScript, TheClockStopsACenturyOnRatherThanOverflow) {
    using engine::UtcClock;
    // The clock's advance is shared by the whole process, so it is cleared here for a known start
    // and again at the end to keep later tests on normal time.
    engine::Session::Reset();
    const UtcClock::TimePoint start = UtcClock::Now();
    UtcClock::Advance(UtcClock::kMostAdvanceSeconds - 10);
    // Only 10 s are left before the limit, so this huge step may move the clock by those 10 s and
    // no further.
    UtcClock::Advance(1e300);
    const std::chrono::duration<double> moved = UtcClock::Now() - start;
    // One second allows for time passing between the two readings, yet is tight enough to fail if
    // the second advance were ignored and the clock stood 10 s short.
    EXPECT_NEAR(moved.count(), UtcClock::kMostAdvanceSeconds, 1.0);
    // A stamp with a four-digit year and milliseconds has 24 characters, so a date gone wrong at
    // the limit would show in the length.
    EXPECT_EQ(UtcClock::Iso(UtcClock::Now()).size(), 24u) << UtcClock::Iso(UtcClock::Now());
    engine::Session::Reset();
}

// --- app-open ads ------------------------------------------------------------------------------

constexpr const char* kDisplayed = "Displayed app open ad";

TEST_F(AdsRunTest, AnAppOpenAdLoadedUnderFourHoursBeforeTheReturnIsShownAndOneFourHoursOldIsNot) {
    // The two cases sit on either side of the limit. The ad loads during the first second, so
    // 3h59m leaves it under four hours old, while 4h makes it too old.
    for (const auto& [away, shows] : {std::pair{"3h59m", 1}, std::pair{"4h", 0}}) {
        const AdsRun r = Script("fill", std::string("wait 1\nbackground\nclock +") + away + "\nforeground\nwait 0.5\n");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
        EXPECT_EQ(Count(r, "appOpen", "loaded"), 1);
        EXPECT_EQ(Count(r, "appOpen", "show"), shows) << away;
        EXPECT_EQ(Lines(r.log, kDisplayed), shows) << away;
    }
}

TEST_F(AdsRunTest, ReturnsWhileAnAppOpenAdIsOnScreenShowItOnceAndTheNextReturnShowsTheNextAd) {
    // The app returns four times. The first return shows an ad, the next two find it still open,
    // and the wait of 3 s lets it close so that the fourth can show another.
    const AdsRun r = Script("fill", "wait 1\nbackground\nforeground\nwait 0.5\n"
                                    "background\nforeground\nwait 0.5\nbackground\nforeground\n"
                                    "wait 3   # it closes itself; the next one loads\n"
                                    "background\nforeground\nwait 0.5\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    EXPECT_EQ(Count(r, "appOpen", "show"), 2);
    EXPECT_EQ(Lines(r.log, kDisplayed), 2);
    // The script ends half a second after the second ad appears, so only the first has closed.
    EXPECT_EQ(Lines(r.log, "Closed app open ad"), 1);
    EXPECT_EQ(Lines(r.log, "Recorded ad impression"), 2);
    EXPECT_EQ(Lines(r.log, "Received paid event. (currency: USD, value: 1500"), 2);
}

TEST_F(AdsRunTest, AnAppOpenLoadThatFailsAtStartMeansNoneForTheRun) {
    // The second load would succeed if it were asked for, and the 5 s wait is longer than the 2 s
    // first retry of the interstitials. A single load therefore shows that app-open ads have no
    // retry.
    const AdsRun r = Script(R"({"appOpen": {"loads": ["fail", "ok"]}})",
                            "wait 1\nbackground\nforeground\nwait 5\nbackground\nforeground\nwait 1\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    EXPECT_EQ(Lines(r.log, "Failed to load the ad. (reason: No fill.)"), 1);
    EXPECT_EQ(Count(r, "appOpen", "load"), 1) << "nothing asks again";
    EXPECT_EQ(Count(r, "appOpen", "show"), 0);
}

TEST_F(AdsRunTest, AnAppOpenAdThatFailsToPresentIsDroppedAndTheNextOneIsShown) {
    const AdsRun r = Script("fill", "wait 1\nbackground\nforeground\nwait 0.1\nad fail-display\nad close\n"
                                    "wait 1\nbackground\nforeground\nwait 0.5\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    EXPECT_EQ(Lines(r.log, "Failed to present the ad (reason: The ad failed to display)"), 1);
    // The attempt that failed to present is logged as a show too, so two shows mean one failure
    // and one ad that followed it.
    EXPECT_EQ(Count(r, "appOpen", "show"), 2) << "the ad loaded after the failure is shown on the next return";
}

TEST_F(AdsRunTest, AdCommandsWithNoAdOnTheScreenEndTheScript) {
    // The app never leaves the foreground here, so no app-open ad has been shown for the command
    // to close. The script then ends with code 4, unlike the code 2 of refused settings.
    const AdsRun r = Script("fill", "wait 1\nad close\n");
    EXPECT_EQ(r.run.exitCode, 4);
    EXPECT_NE(r.run.output.find("no full-screen ad is on the screen"), std::string::npos) << r.run.output;
}

// --- the win path's rewarded ads -----------------------------------------------------------------

class AdsWinPathTest : public AdsRunTest {
protected:
    // A won match played by the bot to its end with these choices; nullopt (the test skips)
    // while the bot cannot play the win path yet.
    std::optional<AdsRun> Win(std::vector<std::string> choices) {
        // The fixed seed makes runs with different choices play the same match, which the claim
        // test needs to compare their gems.
        choices.insert(choices.begin(), {"--autoplay", "correct", "--matches", "1", "--seed", "11"});
        AdsRun r = Run("fill", choices);
        // Only a refused flag leads to a skip. Any other failure is returned, so the test's own
        // checks report it.
        if (r.run.exitCode == 2 && r.run.output.find("unknown flag") != std::string::npos) return std::nullopt;
        return r;
    }
};

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave the helper and the test would carry on.
#define SKIP_UNTIL_THE_WIN_PATH_IS_PLAYED(run) \
    if (!(run)) GTEST_SKIP() << "the bot does not play the win path on this build"

TEST_F(AdsWinPathTest, TheHugAndTheKissPlayOnceAfterTheirReward) {
    for (const char* romance : {"hug", "kiss"}) {
        std::filesystem::remove(runner_.SavePath()); // each from level 1
        const auto r = Win({"--romance", romance});
        SKIP_UNTIL_THE_WIN_PATH_IS_PLAYED(r);
        ASSERT_EQ(r->run.exitCode, 0) << r->run.output;
        const std::string name = std::string("name:") + romance;
        EXPECT_EQ(Events(r->run, "Rv Button", name), 1) << romance;
        EXPECT_EQ(Events(r->run, "Show Ad Rv", name), 1) << romance;
        EXPECT_EQ(Count(*r, "rewarded", "reward"), 1) << romance;
        EXPECT_EQ(Events(r->run, "boy_show_ig_1"), 1) << romance << ": the scene reached its photo once";
        EXPECT_EQ(r->run.state["level"], 2);
    }
}

TEST_F(AdsWinPathTest, TheMultipleClaimPaysTenTimesTheTotalOnce) {
    const auto single = Win({"--claim", "single"});
    SKIP_UNTIL_THE_WIN_PATH_IS_PLAYED(single);
    // Without this the second run would start from the first one's level and gems, and the two
    // totals could not be compared.
    std::filesystem::remove(runner_.SavePath());
    const auto multiple = Win({"--claim", "multiple"});
    ASSERT_TRUE(multiple && single->run.exitCode == 0 && multiple->run.exitCode == 0) << multiple->run.output;
    ASSERT_EQ(Events(single->run, "Get Reward"), 1);
    ASSERT_EQ(Events(multiple->run, "Get Reward"), 1);
    EXPECT_EQ(Events(multiple->run, "Show Ad Rv", "name:multipleClaim"), 1);
    // The same seed plays the same match: the single claim paid five times its total.
    const int five = single->run.state["gem"], ten = multiple->run.state["gem"];
    // Zero gems in both runs would satisfy the doubling below without any claim having been paid.
    EXPECT_GT(five, 0);
    // Ten times the total is twice five times it: a total of 30 would give 150 and 300. A claim
    // paid twice would break the ratio.
    EXPECT_EQ(ten, 2 * five);
    for (const auto& e : multiple->run.events)
        if (e["event"] == "Get Reward") {
            // The reported amount must equal the gems held at the end, so the event states the
            // multiplied sum and not the plain total.
            EXPECT_NE(e["params"]["Get Reward"].get<std::string>().find("amount:" + std::to_string(ten)), std::string::npos);
        }
}

TEST_F(AdsWinPathTest, TheFreeUnlockUnlocksTheClothOnce) {
    {
        // The inner block ends the store's lifetime before the run starts, so the test and the
        // game do not hold the same save at once.
        engine::KeyValueStore save(runner_.SavePath());
        // Starting at level 3, one win must end at level 4, which the last check confirms.
        save.SetInt(GameData::kLevelKey, 3);
        save.SetString(GameData::kUnlockingClothKey, "cloth2");
    }
    const auto r = Win({"--unlock", "free"});
    SKIP_UNTIL_THE_WIN_PATH_IS_PLAYED(r);
    ASSERT_EQ(r->run.exitCode, 0) << r->run.output;
    EXPECT_EQ(Events(r->run, "Show Ad Rv", "name:newUnlock"), 1);
    EXPECT_EQ(Events(r->run, "boy_cloth_3"), 1);
    // Counting over the whole list catches a second cloth opened by mistake, which the check on
    // cloth2 alone would miss.
    int unlocked = 0;
    for (const auto& cloth : r->run.state["manClothList"]) {
        if (cloth["isUnlock"] == 1) ++unlocked;
        if (cloth["name"] == "cloth2") {
            EXPECT_EQ(cloth["isUnlock"], 1);
        }
    }
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(r->run.state["level"], 4);
}

} // namespace
