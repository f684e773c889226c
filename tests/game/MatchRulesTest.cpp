// The outfit offers and the price check, on lists made by hand.
#include "game/flow/MatchRules.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using MatchRules::UnlockEnd;

// "a" owned, "b" and "c" locked.
std::vector<ManClothToSaveLocal> Mixed() { return {{"a", 1, 3}, {"b", 0, 2}, {"c", 0, 0}}; }
std::vector<ManClothToSaveLocal> AllOwned() { return {{"a", 1}, {"b", 1}}; }

// Each row is drawn repeatedly, since a locked outfit is picked at random. A kept name must come
// back every time, while a row without one accepts either locked outfit.
TEST(MatchRules, TheTargetIsALockedOutfitOrNothing) {
    struct Row {
        int level;
        std::vector<ManClothToSaveLocal> outfits;
        const char* stored;
        const char* kept; // the stored name when it stays, nullptr when a locked one is drawn
    };
    const Row rows[] = {
        {2, Mixed(), "b", "b"},
        {3, Mixed(), "c", "c"},
        {2, Mixed(), "a", nullptr}, // owned by now: drawn anew, never sold again
        {3, Mixed(), "cloth_from_elsewhere", nullptr},
        {3, Mixed(), "", nullptr},
        {4, Mixed(), "b", nullptr}, // a new cycle starts at 1, 4, 7...
        {3, AllOwned(), "a", ""},   // everything owned: nothing is offered
        {1, {}, "", ""},
    };
    engine::Random::Seed(7);
    for (const Row& row : rows) {
        // One draw could miss a wrong choice by luck. If "a" were drawn evenly among the three,
        // twenty draws would avoid it with a chance of (2/3)^20, about 0.0003.
        for (int draw = 0; draw < 20; ++draw) {
            const std::string target = MatchRules::UnlockTarget(row.level, row.outfits, row.stored);
            // An empty string is not a null pointer, so rows that expect no offer take this branch
            // and demand an empty target.
            if (row.kept) {
                EXPECT_EQ(target, row.kept) << "level " << row.level << ", stored " << row.stored;
            } else {
                EXPECT_TRUE(target == "b" || target == "c") << "level " << row.level << ", stored " << row.stored << ": " << target;
            }
        }
    }
}

// Levels 3 and 6 offer, 4 does not, and an owned or unknown name is refused even on level 3. The
// price is inclusive: 2000 buys, 1999 doesn't. For the same first argument, the flag doubles the
// claim from 200 to 400.
TEST(MatchRules, OnlyALockedTargetIsOfferedEveryThirdLevelAndSoldAtThePrice) {
    const auto outfits = Mixed();
    EXPECT_TRUE(MatchRules::OffersUnlock(3, outfits, "b"));
    EXPECT_TRUE(MatchRules::OffersUnlock(6, outfits, "c"));
    EXPECT_FALSE(MatchRules::OffersUnlock(4, outfits, "b"));
    EXPECT_FALSE(MatchRules::OffersUnlock(3, outfits, "a"));
    EXPECT_FALSE(MatchRules::OffersUnlock(3, outfits, "gone"));
    EXPECT_TRUE(MatchRules::CanBuy(2000, outfits, "b"));
    EXPECT_FALSE(MatchRules::CanBuy(1999, outfits, "b"));
    EXPECT_FALSE(MatchRules::CanBuy(1'000'000, outfits, "a")) << "no price for what he owns";
    EXPECT_FALSE(MatchRules::CanBuy(1'000'000, outfits, ""));
    EXPECT_EQ(MatchRules::ClaimDiamonds(40, false), 200);
    EXPECT_EQ(MatchRules::ClaimDiamonds(40, true), 400);
}

// Paying and the free way both set the second value to 1 and leave the third alone. Losing keeps
// the outfit locked and clears its third value, so "b" goes from 2 to 0. An owned or unknown
// target leaves the list unchanged.
TEST(MatchRules, SettlingUnlocksOrLetsGoButNeverTakesBackWhatIsOwned) {
    struct Row {
        const char* target;
        UnlockEnd end;
        std::vector<ManClothToSaveLocal> after;
    };
    const Row rows[] = {
        {"b", UnlockEnd::Pay, {{"a", 1, 3}, {"b", 1, 2}, {"c", 0, 0}}},
        {"b", UnlockEnd::Free, {{"a", 1, 3}, {"b", 1, 2}, {"c", 0, 0}}},
        {"b", UnlockEnd::Lose, {{"a", 1, 3}, {"b", 0, 0}, {"c", 0, 0}}},
        {"a", UnlockEnd::Lose, Mixed()}, // he may be wearing it
        {"gone", UnlockEnd::Pay, Mixed()},
    };
    for (const Row& row : rows) {
        // SettleUnlock edits the list in place, so every row needs a fresh one.
        auto outfits = Mixed();
        MatchRules::SettleUnlock(outfits, row.target, row.end);
        EXPECT_EQ(outfits, row.after) << row.target << " " << static_cast<int>(row.end);
    }
}

} // namespace
