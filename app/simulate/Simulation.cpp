/*
 * Plays the game's progression without its screens: random draws and MatchRules settle the
 * matches, and each player's gems, outfits and level carry over from one win to the next. Play
 * runs PlayCareer for each player number; that repeats PlayMatch on a level until it is won or the
 * attempts run out, and hands a win to Victory for the reward and the unlock. The session, the
 * random generator and the store GameData uses are shared by the whole process, so careers within
 * one process must run one after another.
 */
#include "app/simulate/Simulation.h"

#include <cstdlib>

#include "engine/assets/AssetDB.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Session.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameComponents.h"
#include "game/content/ContentCheck.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MatchRules.h"
#include "game/wardrobe/ResLib.h"

namespace Simulation {

// The share in "mixed:0.7" may be anything from 0 to 1, both included. The range test is written
// as a negation so that it also refuses "nan", which strtod accepts and which fails both
// comparisons.
std::optional<Strategy> Strategy::Parse(const std::string& text) {
    Strategy s;
    if (text == "correct") s.kind = Kind::Correct;
    else if (text == "wrong") s.kind = Kind::Wrong;
    else if (text == "random") s.kind = Kind::Random;
    else if (text.starts_with("mixed:")) {
        char* end = nullptr;
        const std::string share = text.substr(6);
        s.correctShare = std::strtod(share.c_str(), &end);
        if (share.empty() || *end || !(s.correctShare >= 0 && s.correctShare <= 1)) return std::nullopt;
        s.kind = Kind::Mixed;
    } else {
        return std::nullopt;
    }
    return s;
}

namespace {

using engine::Random;

// The level choice the game makes, in a world of its own with an empty save per player.
class Levels {
public:
    explicit Levels(const Settings& settings) : assets_(settings.content) {
        RegisterGameComponents();
        levels_ = world_.CreateObject("Managers")->AddComponent<Manager::LevelManager>();
        for (const std::string& name : assets_.Names(So::Level::kAssetKind))
            levels_->levels.emplace_back(assets_.Load<So::Level>(name), name);
    }
    // GameData was given a bare pointer to store_, so it is detached before the members are
    // destroyed.
    ~Levels() { GameData::UseStore(nullptr); }

    // A fresh install: every outfit of the catalogue locked.
    PlayerState NewPlayer() {
        store_ = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
        GameData::UseStore(store_.get());
        PlayerState player;
        player.outfits = GameData::ManClothList();
        return player;
    }

    // How many boards a match started at that level has.
    size_t Boards(int level) {
        // SetCurrentLevel takes no argument, so the level has to be in GameData before the call,
        // and currentLevel is read only after it.
        GameData::SetLevel(level);
        levels_->SetCurrentLevel();
        return levels_->currentLevel->dressUpArray.size();
    }

private:
    // Members are destroyed in reverse order, so the world with its LevelManager goes before the
    // assets its levels were loaded from. levels_ points to a component of that world and owns
    // nothing.
    engine::AssetDB assets_;
    engine::World world_;
    std::unique_ptr<engine::KeyValueStore> store_;
    Manager::LevelManager* levels_ = nullptr;
};

// A random tap is right once in kChoiceCount. Mixed first draws whether the player knows the
// answer and otherwise taps at random, which can still hit: with a share of 0.7 and N choices the
// chance is 0.7 + 0.3 / N.
bool PlayerPicksRight(const Strategy& strategy, int correctPosition) {
    const auto randomTap = [&] { return Random::RangeInclusive(0, ContentCheck::kChoiceCount - 1) == correctPosition; };
    switch (strategy.kind) {
    case Strategy::Kind::Correct: return true;
    case Strategy::Kind::Wrong: return false;
    case Strategy::Kind::Random: return randomTap();
    case Strategy::Kind::Mixed: return Random::Value01() < strategy.correctShare || randomTap();
    }
    return false;
}

// One match of that many boards; true when the player wins.
bool PlayMatch(size_t boards, const Strategy& strategy, int& playerTotal) {
    int playerCorrect = 0, npcCorrect = 0, npcTotal = 0;
    playerTotal = 0;
    for (size_t board = 0; board < boards; ++board) {
        // The HUD puts the right piece on one of the first three buttons; the rival taps one of them.
        const int correctPosition = Random::RangeInclusive(0, 2);
        // The rival is right one time in three, whatever the player's strategy. Changing the order
        // of these draws changes the results a given seed produces.
        const bool npcRight = Random::RangeInclusive(0, 2) == correctPosition;
        const bool playerRight = PlayerPicksRight(strategy, correctPosition);
        playerTotal += MatchRules::PickScore(playerRight);
        npcTotal += MatchRules::PickScore(npcRight);
        playerCorrect += playerRight;
        npcCorrect += npcRight;
    }
    // The cards depend on how many picks were right over the whole match, so they are added only
    // after the last board.
    for (int judge = 0; judge < MatchRules::kJudges; ++judge) {
        playerTotal += MatchRules::JudgeCard(playerCorrect);
        npcTotal += MatchRules::JudgeCard(npcCorrect);
    }
    return MatchRules::PlayerWins(playerTotal, npcTotal);
}

MatchRules::UnlockEnd BotsEnding(const Settings& settings, const PlayerState& player) {
    if (settings.unlock == "free") return MatchRules::UnlockEnd::Free;
    // A paying bot that cannot buy ends with Lose, as does any setting other than "free" or "pay".
    const bool pays = settings.unlock == "pay" && MatchRules::CanBuy(player.gem, player.outfits, player.unlocking);
    return pays ? MatchRules::UnlockEnd::Pay : MatchRules::UnlockEnd::Lose;
}

// One player, from a session started over as the game starts one, so no player inherits
// anything from the one before or from whatever else ran in the process.
Career PlayCareer(const Settings& settings, int number) {
    engine::Session::Reset();
    engine::Log::SetStderrLevel(settings.stderrLevel);
    // Derived from the run's seed and the player's number alone, so a career does not depend on
    // which worker plays it. With seed 1, player 2 starts from 1000005.
    Random::Seed(settings.seed * 1000003ull + static_cast<unsigned long long>(number));
    Levels levels(settings);
    PlayerState player = levels.NewPlayer();
    Career career;
    career.outfitUnlockedAtLevel.assign(player.outfits.size(), 0);
    for (int level = 1; level <= settings.levels; ++level) {
        LevelOutcome outcome;
        int total = 0;
        while (outcome.attempts < settings.maxAttemptsPerLevel && !outcome.won) {
            ++outcome.attempts;
            // Past the last level each start draws one anew, as the game's does.
            outcome.won = PlayMatch(levels.Boards(level), settings.strategy, total);
        }
        // total belongs to the last attempt, which is the winning one. Victory comes before the
        // scan below, so an outfit unlocked by this win is recorded at this level.
        if (outcome.won) Victory(player, settings, total);
        for (size_t i = 0; i < player.outfits.size(); ++i) {
            if (player.outfits[i].isUnlock) ++outcome.outfitsUnlocked;
            if (player.outfits[i].isUnlock && !career.outfitUnlockedAtLevel[i]) career.outfitUnlockedAtLevel[i] = level;
        }
        outcome.diamondsAfter = player.gem;
        career.levels.push_back(outcome);
        // The level is recorded even when it was not won, so its attempts still count in the win
        // rate.
        if (!outcome.won) break;
    }
    return career;
}

} // namespace

// The order matters: the target is set before the offer is judged, the claim is added before
// BotsEnding so that this match's diamonds can pay, and the level rises last because the rules are
// asked about the level just won. An empty target keeps the current one.
void Victory(PlayerState& player, const Settings& settings, int playerTotal) {
    if (std::string target = MatchRules::UnlockTarget(player.level, player.outfits, player.unlocking); !target.empty())
        player.unlocking = std::move(target);
    player.gem += MatchRules::ClaimDiamonds(playerTotal, settings.multipleClaim);
    if (MatchRules::OffersUnlock(player.level, player.outfits, player.unlocking)) {
        const MatchRules::UnlockEnd end = BotsEnding(settings, player);
        if (end == MatchRules::UnlockEnd::Pay) player.gem -= MatchRules::kUnlockPrice;
        MatchRules::SettleUnlock(player.outfits, player.unlocking, end);
    }
    ++player.level;
}

// WriteOutputs pairs these names with outfitUnlockedAtLevel by position, so both lists must keep
// the same order.
std::vector<std::string> OutfitNames(const Settings& settings) {
    engine::AssetDB assets(settings.content);
    engine::World world;
    RegisterGameComponents();
    std::vector<std::string> names;
    for (const auto& cloth : Common::ResLib::Instance().manClothsList) names.push_back(cloth.name);
    return names;
}

// Plays the numbers from first up to but not including last; an empty range gives an empty list.
std::vector<Career> Play(const Settings& settings, int first, int last) {
    std::vector<Career> careers;
    for (int number = first; number < last; ++number) careers.push_back(PlayCareer(settings, number));
    return careers;
}

} // namespace Simulation
