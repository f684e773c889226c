#pragma once
#include <string>
#include <vector>

#include "game/foundation/ManClothToSaveLocal.h"

// The game's rules as plain functions of the state they are given and the one random source:
// the match's points, the victory's diamonds and the boyfriend's outfit offers. The managers and
// popups play them on the stage; the balance simulator plays the same functions without one.
namespace MatchRules {

inline constexpr int kJudges = 3; // score cards drawn for each girl at the end of the runway
inline constexpr int kClaimFactor = 5;
inline constexpr int kRewardedClaimFactor = 10;
inline constexpr int kUnlockPrice = 2000;

// One board's pick: 5 or 6 points when right, 1 or 3 (never 2) when wrong.
int PickScore(bool correct);
// One judge's card for that many right picks: 2-3, 4-5, 6-7 or 8-9 for 1 to 4; 1 otherwise.
int JudgeCard(int correctCount);
// Ties go to the player.
bool PlayerWins(int playerTotal, int rivalTotal);
// What claiming the victory pays, with or without the rewarded ad.
int ClaimDiamonds(int matchTotal, bool rewarded);

// True when no outfit is locked (also for an empty list).
bool AllOwned(const std::vector<ManClothToSaveLocal>& outfits);
// A random locked outfit; a blank record when none is locked.
ManClothToSaveLocal DrawLocked(const std::vector<ManClothToSaveLocal>& outfits);
// The outfit worked towards after winning `level`: a new one is drawn at levels 1, 4, 7... and
// whenever the stored name is no locked outfit of the list (unknown, or owned by now, which
// would sell him what he has). "" when everything is owned: nothing is offered.
std::string UnlockTarget(int level, const std::vector<ManClothToSaveLocal>& outfits, const std::string& stored);
// Whether the claim at this level hands over to the new-unlock offer of `target`.
bool OffersUnlock(int level, const std::vector<ManClothToSaveLocal>& outfits, const std::string& target);
// The price check: only a locked outfit is sold, and only to a player who holds the price.
bool CanBuy(int gems, const std::vector<ManClothToSaveLocal>& outfits, const std::string& target);

// How the offer ends: bought, given for a rewarded ad, or let go.
enum class UnlockEnd { Pay, Free, Lose };
// The list after that ending. Letting go re-locks only what was not owned, so an outfit he
// wears is never taken back; an unknown target changes nothing.
void SettleUnlock(std::vector<ManClothToSaveLocal>& outfits, const std::string& target, UnlockEnd end);

} // namespace MatchRules
