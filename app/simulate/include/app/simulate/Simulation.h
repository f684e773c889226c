#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/ManClothToSaveLocal.h"

// The balance simulator: simulated players play the game's own rules (score cards, the rival's
// pick among the first three choices, level choice, diamonds, the outfit unlocks) level after
// level, with no stage and no clock, so thousands of careers take seconds.
namespace Simulation {

struct Strategy {
    enum class Kind { Correct, Wrong, Random, Mixed };
    Kind kind = Kind::Correct;
    double correctShare = 1.0; // mixed: the chance of a correct pick, else a random tap
    static std::optional<Strategy> Parse(const std::string& text);
};

struct Settings {
    std::filesystem::path content;
    int players = 100;
    int levels = 30;
    Strategy strategy;
    bool multipleClaim = false; // the rewarded claim (ten times) at every win
    std::string unlock = "pay"; // pay (under the price: lose), free or lose
    unsigned long long seed = 1;
    int maxAttemptsPerLevel = 50;                          // a player who loses a level this often stops
    engine::LogLevel stderrLevel = engine::LogLevel::Info; // set again for each player's session
};

// One player's career: what happened at each level number (index 0 is level 1).
struct LevelOutcome {
    int attempts = 0;
    bool won = false;
    int diamondsAfter = 0; // held when the level ends (won) or the player stops
    int outfitsUnlocked = 0;
    bool operator==(const LevelOutcome&) const = default;
};
struct Career {
    std::vector<LevelOutcome> levels;       // up to the level the player reached
    std::vector<int> outfitUnlockedAtLevel; // per catalogue outfit: the level won, 0 if never
    bool operator==(const Career&) const = default;
};

// What a player's save holds between levels.
struct PlayerState {
    int level = 1;
    int gem = 0;
    std::vector<ManClothToSaveLocal> outfits;
    std::string unlocking; // the outfit worked towards
};
// A won level's victory and new-unlock popups as the bot ends them, by the game's own rules:
// the claim pays, every third level the outfit is bought (when the diamonds reach the price),
// given or let go, and the level rises.
void Victory(PlayerState& player, const Settings& settings, int playerTotal);

// Outfit names in catalogue order.
std::vector<std::string> OutfitNames(const Settings& settings);
// Plays players [first, last) in this process. Each player starts a session of its own (the
// process-wide state reset, as a game's start resets it; so no game may be running meanwhile)
// with its random source seeded from the settings' seed and the player's number, so a run
// repeats whatever the split and whatever ran before it.
std::vector<Career> Play(const Settings& settings, int first, int last);

} // namespace Simulation
