/*
 * Computes points, payouts and outfit offers from the arguments and the shared random source,
 * keeping no state of its own. The outfit offer runs in cycles of three levels: UnlockTarget draws
 * a target at the first, keeps it at the second, and OffersUnlock opens at the third. SettleUnlock
 * then writes the ending into the caller's list.
 */
#include "game/flow/MatchRules.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace MatchRules {
namespace {

// The pointer leads into the caller's vector, so it holds only until that vector changes.
const ManClothToSaveLocal* Find(const std::vector<ManClothToSaveLocal>& outfits, const std::string& name) {
    const auto it = std::find_if(outfits.begin(), outfits.end(), [&](const ManClothToSaveLocal& c) { return c.name == name; });
    return it == outfits.end() ? nullptr : &*it;
}

bool IsLocked(const std::vector<ManClothToSaveLocal>& outfits, const std::string& name) {
    const ManClothToSaveLocal* outfit = Find(outfits, name);
    // An unknown name counts as not locked, which makes UnlockTarget draw afresh and makes
    // OffersUnlock and CanBuy refuse.
    return outfit && outfit->isUnlock == 0;
}

} // namespace

int PickScore(bool correct) {
    if (correct) return engine::Random::RangeInclusive(5, 6);
    // An even coin flip between 3 and 1; a plain range of 1 to 3 would let 2 through.
    return engine::Random::RangeInclusive(0, 1) == 1 ? 3 : 1;
}

int JudgeCard(int correctCount) {
    // The ranges don't overlap, so a girl with more right picks, up to 4, gets a higher card from
    // every judge.
    switch (correctCount) {
    case 1: return engine::Random::RangeInclusive(2, 3);
    case 2: return engine::Random::RangeInclusive(4, 5);
    case 3: return engine::Random::RangeInclusive(6, 7);
    case 4: return engine::Random::RangeInclusive(8, 9);
    default: return 1;
    }
}

bool PlayerWins(int playerTotal, int rivalTotal) { return playerTotal >= rivalTotal; }

int ClaimDiamonds(int matchTotal, bool rewarded) { return matchTotal * (rewarded ? kRewardedClaimFactor : kClaimFactor); }

bool AllOwned(const std::vector<ManClothToSaveLocal>& outfits) {
    return std::none_of(outfits.begin(), outfits.end(), [](const ManClothToSaveLocal& c) { return c.isUnlock == 0; });
}

ManClothToSaveLocal DrawLocked(const std::vector<ManClothToSaveLocal>& outfits) {
    std::vector<const ManClothToSaveLocal*> locked;
    for (const auto& c : outfits)
        if (c.isUnlock == 0) locked.push_back(&c);
    if (locked.empty()) return {};
    return *locked[static_cast<size_t>(engine::Random::RangeInclusive(0, static_cast<int>(locked.size()) - 1))];
}

std::string UnlockTarget(int level, const std::vector<ManClothToSaveLocal>& outfits, const std::string& stored) {
    // Checked first so that DrawLocked below has something to draw and can't return a blank
    // record.
    if (AllOwned(outfits)) return "";
    // Level 4 gives remainder 1 and draws; level 5 keeps the stored name while it is still locked.
    if (level % 3 == 1 || !IsLocked(outfits, stored)) return DrawLocked(outfits).name;
    return stored;
}

bool OffersUnlock(int level, const std::vector<ManClothToSaveLocal>& outfits, const std::string& target) {
    return level % 3 == 0 && IsLocked(outfits, target);
}

bool CanBuy(int gems, const std::vector<ManClothToSaveLocal>& outfits, const std::string& target) {
    return gems >= kUnlockPrice && IsLocked(outfits, target);
}

void SettleUnlock(std::vector<ManClothToSaveLocal>& outfits, const std::string& target, UnlockEnd end) {
    for (auto& c : outfits) {
        // The loop doesn't stop at a match, so entries sharing the name are all settled.
        if (c.name != target) continue;
        if (end != UnlockEnd::Lose) {
            c.isUnlock = 1;
        } else if (c.isUnlock == 0) {
            c.prgIndex = 0;
        }
    }
}

} // namespace MatchRules
