#include "app/simulate/Simulation.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/AssetDB.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameComponents.h"
#include "game/content/ContentCheck.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ScoreManager.h"
#include "game/stage/ResManager.h"
#include "game/ui/popups/NewUnlockPopup.h"
#include "game/ui/popups/VictoryPopup.h"
#include "game/wardrobe/ResLib.h"

namespace Simulation {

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

// The managers whose rules a match runs on, in a world of their own.
class Rules {
public:
    explicit Rules(const Settings& settings) : assets_(settings.content) {
        RegisterGameComponents();
        store_ = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
        GameData::UseStore(store_.get());
        engine::GameObject* managers = world_.CreateObject("Managers");
        score_ = managers->AddComponent<Manager::ScoreManager>();
        levels_ = managers->AddComponent<Manager::LevelManager>();
        for (const std::string& name : assets_.Names(So::Level::kAssetKind))
            levels_->levels.emplace_back(assets_.Load<So::Level>(name), name);
        res_ = managers->AddComponent<Manager::ResManager>();
    }
    ~Rules() { GameData::UseStore(nullptr); }

    // A fresh install: an empty save, every outfit locked.
    void NewPlayer() {
        store_ = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
        GameData::UseStore(store_.get());
        res_->manClothList = GameData::ManClothList();
    }

    Manager::ScoreManager& Score() { return *score_; }
    Manager::LevelManager& Levels() { return *levels_; }
    Manager::ResManager& Res() { return *res_; }

private:
    engine::AssetDB assets_;
    engine::World world_;
    std::unique_ptr<engine::KeyValueStore> store_;
    Manager::ScoreManager* score_ = nullptr;
    Manager::LevelManager* levels_ = nullptr;
    Manager::ResManager* res_ = nullptr;
};

bool PlayerPicksRight(const Strategy& strategy, int correctPosition) {
    const auto randomTap = [&] {
        return Random::RangeInclusive(0, ContentCheck::kChoiceCount - 1) == correctPosition;
    };
    switch (strategy.kind) {
    case Strategy::Kind::Correct: return true;
    case Strategy::Kind::Wrong: return false;
    case Strategy::Kind::Random: return randomTap();
    case Strategy::Kind::Mixed: return Random::Value01() < strategy.correctShare || randomTap();
    }
    return false;
}

// One match at the current level; true when the player wins (ties go to her).
bool PlayMatch(Rules& rules, const Strategy& strategy, int& playerTotal) {
    Manager::ScoreManager& score = rules.Score();
    rules.Levels().SetCurrentLevel();
    int playerCorrect = 0, npcCorrect = 0, npcTotal = 0;
    playerTotal = 0;
    for (size_t board = 0; board < rules.Levels().currentLevel->dressUpArray.size(); ++board) {
        // The HUD puts the right piece on one of the first three buttons; the rival taps one of them.
        const int correctPosition = Random::RangeInclusive(0, 2);
        const bool npcRight = Random::RangeInclusive(0, 2) == correctPosition;
        const bool playerRight = PlayerPicksRight(strategy, correctPosition);
        playerTotal += playerRight ? score.RandomScoreBySingleCorrect() : score.RandomScoreBySingleError();
        npcTotal += npcRight ? score.RandomScoreBySingleCorrect() : score.RandomScoreBySingleError();
        playerCorrect += playerRight;
        npcCorrect += npcRight;
    }
    for (int judge = 0; judge < 3; ++judge) {
        playerTotal += score.RandomScoreByCorrectNum(playerCorrect);
        npcTotal += score.RandomScoreByCorrectNum(npcCorrect);
    }
    return playerTotal >= npcTotal;
}

ManClothToSaveLocal* Target(Manager::ResManager& res) {
    for (auto& cloth : res.manClothList)
        if (cloth.name == GameData::CurrentUnlockingCloth()) return &cloth;
    return nullptr;
}

// The victory and new-unlock popups' endings, as the bot plays them.
void Victory(Rules& rules, const Settings& settings, int playerTotal) {
    using Popup::VictoryPopup;
    Manager::ResManager& res = rules.Res();
    const int level = GameData::Level();
    const bool allUnlocked = res.GetManClothIsAllUnlock();
    if (!allUnlocked && (level % 3 == 1 || !Target(res))) GameData::SetCurrentUnlockingCloth(res.RandomManCloth().name);
    const int factor = settings.multipleClaim ? VictoryPopup::kRewardedClaimFactor : VictoryPopup::kClaimFactor;
    GameData::Victory won{static_cast<long long>(playerTotal) * factor, std::nullopt};
    if (VictoryPopup::OffersUnlock(level, allUnlocked))
        if (ManClothToSaveLocal* target = Target(res)) {
            const bool pay = settings.unlock == "pay" && GameData::Gem() + won.diamonds >= Popup::NewUnlockPopup::kPrice;
            if (pay) won.diamonds -= Popup::NewUnlockPopup::kPrice;
            if (pay || settings.unlock == "free") {
                target->isUnlock = 1;
            } else {
                target->isUnlock = 0;
                target->prgIndex = 0;
            }
            won.clothList = res.manClothList;
        }
    GameData::SaveVictory(won);
}

} // namespace

std::vector<std::string> OutfitNames(const Settings& settings) {
    engine::AssetDB assets(settings.content);
    engine::World world;
    RegisterGameComponents();
    std::vector<std::string> names;
    for (const auto& cloth : Common::ResLib::Instance().manClothsList) names.push_back(cloth.name);
    return names;
}

std::vector<Career> Play(const Settings& settings, int first, int last) {
    Rules rules(settings);
    std::vector<Career> careers;
    for (int player = first; player < last; ++player) {
        Random::Seed(settings.seed * 1000003ull + static_cast<unsigned long long>(player));
        rules.NewPlayer();
        Career career;
        career.outfitUnlockedAtLevel.assign(rules.Res().manClothList.size(), 0);
        for (int level = 1; level <= settings.levels; ++level) {
            LevelOutcome outcome;
            int total = 0;
            while (outcome.attempts < settings.maxAttemptsPerLevel && !outcome.won) {
                ++outcome.attempts;
                outcome.won = PlayMatch(rules, settings.strategy, total);
            }
            if (outcome.won) Victory(rules, settings, total);
            const auto& list = rules.Res().manClothList;
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].isUnlock) ++outcome.outfitsUnlocked;
                if (list[i].isUnlock && !career.outfitUnlockedAtLevel[i]) career.outfitUnlockedAtLevel[i] = level;
            }
            outcome.diamondsAfter = GameData::Gem();
            career.levels.push_back(outcome);
            if (!outcome.won) break;
        }
        careers.push_back(std::move(career));
    }
    return careers;
}

} // namespace Simulation
