// The balance simulator and the game's own popups settle the same won levels alike: for each
// seeded player, one save state, one match total and one way of ending the offer, played once
// through the victory and new-unlock popups on the real scene and once through the simulator.
#include <random>

#include "app/simulate/Simulation.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/stage/ResManager.h"
#include "tests/match/WinPathFixture.h"

namespace {

constexpr unsigned kPlayers = 1000;
constexpr unsigned kShards = 5; // each shard boots its own game, so none runs long under the sanitizers

// The game's store swapped for one in memory while it lives: a thousand players on disk would
// spend the test waiting for the disk.
class StoreInMemory {
public:
    StoreInMemory() : saved_(GameData::Store()) { GameData::UseStore(&memory_); }
    ~StoreInMemory() { GameData::UseStore(&saved_); }

private:
    engine::KeyValueStore& saved_;
    engine::KeyValueStore memory_ = engine::KeyValueStore::InMemory();
};

struct Player {
    Simulation::PlayerState state;
    Simulation::Settings settings;
    int total = 0;
};

// Near the edges that matter: the price, every third level, outfits all owned or none, a stored
// target that is owned, unknown or missing.
Player MakePlayer(unsigned seed, const std::vector<ManClothToSaveLocal>& catalogue) {
    std::mt19937 random(seed);
    const auto pick = [&](int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(random); };
    Player p;
    p.state.level = pick(1, 30);
    const int gems[] = {0, 1799, 1999, 2000, pick(0, 6000)};
    p.state.gem = gems[pick(0, 4)];
    p.total = pick(0, 60);
    const int ownership = pick(0, 7); // 0: none owned, 1: all owned, else each by chance
    p.state.outfits = catalogue;
    for (auto& outfit : p.state.outfits) outfit.isUnlock = ownership == 1 || (ownership > 1 && pick(0, 1));
    const std::string stored[] = {"", "cloth_from_elsewhere", catalogue[pick(0, int(catalogue.size()) - 1)].name};
    p.state.unlocking = stored[pick(0, 2)];
    p.settings.multipleClaim = pick(0, 1);
    const char* endings[] = {"pay", "free", "lose"};
    p.settings.unlock = endings[pick(0, 2)];
    return p;
}

class SimulatorAgrees : public WinPathFixture, public testing::WithParamInterface<unsigned> {
protected:
    // Presses a popup's button as a tap would, whether or not its bar has filled yet.
    void Press(engine::GameObject& popup, const char* name) {
        engine::GameObject* button = popup.FindInDescendants(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }

    void PlayInTheGame(const Player& p, unsigned seed) {
        GameData::SetLevel(p.state.level);
        GameData::SetGem(p.state.gem);
        GameData::SetManClothList(p.state.outfits);
        Manager::ResManager::Instance()->manClothList = p.state.outfits;
        GameData::SetCurrentUnlockingCloth(p.state.unlocking);
        ThePlayer().totalScore = p.total;
        engine::Random::Seed(seed);
        Popup::VictoryPopup* victory = ShowVictory();
        ASSERT_NE(victory, nullptr);
        Frame();
        if (p.settings.multipleClaim) {
            Press(*victory->gameObject(), "ButtonMultipleClaim");
            ASSERT_TRUE(pendingReward_);
            std::exchange(pendingReward_, nullptr)();
        } else {
            Press(*victory->gameObject(), "ButtonClaim");
        }
        if (GameData::Level() != p.state.level) return; // the claim ended the match
        Frame();
        Popup::NewUnlockPopup* unlock = UnlockPopup();
        ASSERT_NE(unlock, nullptr) << "level " << p.state.level;
        if (p.settings.unlock == "free") {
            Press(*unlock->gameObject(), "ButtonFree");
            ASSERT_TRUE(pendingReward_);
            std::exchange(pendingReward_, nullptr)();
        } else {
            // The bot's way: short of the price, the outfit is let go.
            const bool pay = p.settings.unlock == "pay" && unlock->payDiamondButton->interactable;
            Press(*unlock->gameObject(), pay ? "ButtonPayDiamond" : "ButtonLoseit");
        }
    }
};

TEST_P(SimulatorAgrees, SettlesEachWonLevelAsTheGameDoes) {
    const StoreInMemory store;
    RewardedAdReady();
    const std::vector<ManClothToSaveLocal> catalogue = Manager::ResManager::Instance()->manClothList;
    ASSERT_GE(catalogue.size(), 2u);
    for (unsigned seed = 1 + GetParam(); seed <= kPlayers; seed += kShards) {
        const Player p = MakePlayer(seed, catalogue);
        PlayInTheGame(p, seed);
        if (HasFatalFailure()) return;
        Simulation::PlayerState simulated = p.state;
        engine::Random::Seed(seed);
        Simulation::Victory(simulated, p.settings, p.total);

        const std::string player = "player " + std::to_string(seed) + " (level " + std::to_string(p.state.level) + ", " +
                                   std::to_string(p.state.gem) + " diamonds, " + p.settings.unlock + ")";
        ASSERT_EQ(GameData::Level(), simulated.level) << player;
        ASSERT_EQ(GameData::Gem(), simulated.gem) << player;
        ASSERT_EQ(GameData::ManClothList(), simulated.outfits) << player;
        ASSERT_EQ(GameData::CurrentUnlockingCloth(), simulated.unlocking) << player;
    }
}

INSTANTIATE_TEST_SUITE_P(OfAThousandPlayers, SimulatorAgrees, testing::Range(0u, kShards));

} // namespace
