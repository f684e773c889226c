// The bot on the win path: each choice it is told, the way on it takes when a choice cannot be
// made, whole won matches back to the main screen, and the exit when it finds no way on.
#include <fstream>
#include <regex>

#include "app/AutoPlayer.h"
#include "game/flow/MatchRules.h"
#include "game/stage/ResManager.h"
#include "tests/match/GameRun.h"
#include "tests/match/WinPathFixture.h"

namespace {

using Choices = AutoPlayer::Choices;

struct EndingCase {
    const char* name;
    Choices choices;
    bool adReady;
    int gem;
    // What the ending leaves: diamonds and whether the offered outfit is unlocked.
    int gemAfter;
    int isUnlock;
};

class BotEndings : public WinPathFixture, public testing::WithParamInterface<EndingCase> {};

TEST_P(BotEndings, TheBotEndsALevelThreeWinAsToldOrTheWayItFallsBackTo) {
    const EndingCase c = GetParam();
    if (c.adReady) {
        RewardedAdReady();
        Monetize::AdManager::ShowRvAction = [](auto reward, auto, auto) { reward(); }; // watched to the end
    }
    WinAt(3, 20, c.gem);
    GameData::SetCurrentUnlockingCloth("cloth2");
    ShowVictory();
    AutoPlayer bot(AutoPlayer::Mode::None, 0, c.choices);
    ASSERT_TRUE(RunUntil(
        [&] {
            bot.Step();
            return GameData::Level() == 4 && Shown("MainView");
        },
        20))
        << c.name << ": " << bot.Failure();
    EXPECT_EQ(GameData::Gem(), c.gemAfter) << c.name;
    for (const auto& cloth : GameData::ManClothList())
        if (cloth.name == "cloth2") {
            EXPECT_EQ(cloth.isUnlock, c.isUnlock) << c.name;
        }
}

constexpr auto kPay = AutoPlayer::Unlock::Pay, kFree = AutoPlayer::Unlock::Free, kLose = AutoPlayer::Unlock::Lose;
constexpr auto kSingle = AutoPlayer::Claim::Single, kMultiple = AutoPlayer::Claim::Multiple;
constexpr auto kProposal = AutoPlayer::Romance::Proposal;

INSTANTIATE_TEST_SUITE_P(Choices, BotEndings,
                         testing::Values(EndingCase{"pay", {kProposal, kSingle, kPay}, false, 2000, 100, 1},
                                         EndingCase{
                                             "pay short of the price: let it go", {kProposal, kSingle, kPay}, false, 1899, 1999, 0},
                                         EndingCase{"free without an ad: let it go", {kProposal, kSingle, kFree}, false, 0, 100, 0},
                                         EndingCase{"free with an ad", {kProposal, kSingle, kFree}, true, 0, 100, 1},
                                         EndingCase{"multiple without an ad: single", {kProposal, kMultiple, kLose}, false, 0, 100, 0},
                                         EndingCase{"multiple with an ad", {kProposal, kMultiple, kLose}, true, 0, 200, 0}));

// The whole win path: the romance screen's buttons, the photo, the share, the victory and, at
// level 3, the new-unlock popup, three times from a fresh save.
TEST_F(MatchFixture, ThreeWonMatchesFromAFreshSaveReachLevelFourPayingFiveTimesEachTotal) {
    AutoPlayer bot(AutoPlayer::Mode::Correct, 3, Choices{});
    std::vector<int> totals; // the player's match total as each reward is sent
    engine::Connection listener = engine::Analytics::Sent().Connect([&](const std::string& name, const auto&) {
        if (name == "Get Reward") totals.push_back(ThePlayer().totalScore);
    });
    bool unlockAtThree = false;
    const bool ended = RunUntil(
        [&] {
            bot.Step();
            if (Shown("NewUnlockPopup") && GameData::Level() == 3) unlockAtThree = true;
            return bot.Done() || !bot.Failure().empty();
        },
        600);
    listener.Disconnect();
    ASSERT_TRUE(ended) << "three matches in ten minutes of game time";
    ASSERT_EQ(bot.Failure(), "");
    ASSERT_EQ(bot.MatchesEnded(), 3);
    const auto names = EventNames();
    for (const char* event : {"Level Win", "Level_Achieved_1", "boy_show_ig_1"})
        EXPECT_TRUE(std::find(names.begin(), names.end(), event) != names.end()) << event << " was not sent";
    std::vector<std::string> rewards;
    for (const auto& e : events_)
        if (e.name == "Get Reward") rewards.push_back(e.value);
    ASSERT_EQ(rewards.size(), 3u);
    ASSERT_EQ(totals.size(), 3u);
    int paid = 0;
    for (int level = 1; level <= 3; ++level) {
        const int amount = totals[level - 1] * 5;
        paid += amount;
        EXPECT_EQ(rewards[level - 1], "level:" + std::to_string(level) + ",count:" + std::to_string(level) +
                                          ",type:Gold,name:Gem,amount:" + std::to_string(amount));
    }
    EXPECT_TRUE(unlockAtThree);
    EXPECT_EQ(GameData::Level(), 4);
    // Three wins pay well under the price, so the bot's pay falls back to letting the outfit go.
    ASSERT_LT(paid, MatchRules::kUnlockPrice);
    EXPECT_EQ(GameData::Gem(), paid);
    for (const auto& cloth : GameData::ManClothList()) EXPECT_EQ(cloth.isUnlock, 0) << cloth.name;
}

TEST(HeadlessRun, ABotWithNoWayOnEndsWithCodeFourNamingTheScreen) {
    GameRunner runner;
    const auto content = runner.CopyContent();
    // A defeat popup whose button is gone: nothing leads on from it.
    const auto prefab = content / "prefabs/ui/DefeatPopup.json";
    std::ifstream in(prefab);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = std::regex_replace(text, std::regex("ButtonTryAgain"), "ButtonGone");
    runner.WriteFile(prefab, text);
    const GameRun run = runner.Run({"--autoplay", "none", "--matches", "1", "--seed", "5"});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("no way on from \"DefeatPopup\" for 30 s"), std::string::npos) << run.output;
    EXPECT_NEAR(run.state["gameSeconds"].get<double>(), 50 + 30 + 1, 12) << "given up 30 s after the popup came up";
}

} // namespace
