/*
 * Checks the clothing catalogue: picking a random alternative of the same kind, finding sprites by
 * name, and reporting malformed JSON. Most tests build a small catalogue by hand and compare names
 * or sprite pointers, while the last one feeds broken text to ResLib::FromJson. Sprites are
 * compared by pointer in the lookups, which relies on Sprite::Get giving the same object for the
 * same name.
 */
#include "game/wardrobe/ResLib.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace {

using Common::ResLib;

ResLib Catalogue(const std::vector<std::string>& pictures, const std::vector<std::string>& suits = {}) {
    ResLib lib;
    for (const auto& name : pictures) lib.clothSpriteList.push_back(engine::Sprite::Get(name));
    lib.suitSpriteList = suits;
    return lib;
}

// Keeps the order of the list, so the tests also pin the order in which the catalogue returns its
// sprites. Every pointer is dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    std::vector<std::string> names;
    for (auto& s : sprites) names.push_back(s->name);
    return names;
}

class ResLibTest : public testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(7); }

    // Three plain tops, a default top and a pair of trousers.
    ResLib lib = Catalogue({"a_top_x", "default_top", "b_top_x", "c_top_x", "p_pants_x"});
};

// Of the five pictures, a_top_x is the correct piece, b_top_x is already placed, default_top is
// barred and p_pants_x is another kind, which leaves c_top_x. The repeats catch a rare wrong draw.
TEST_F(ResLibTest, AlternativeIsTheOneTopLeftNeverTheDefault) {
    for (int i = 0; i < 100; ++i) {
        auto pick = lib.RandomSameTypeSpriteByNameList("a_top_x", {"b_top_x"});
        ASSERT_NE(pick, nullptr);
        ASSERT_EQ(pick->name, "c_top_x");
    }
}

// Running out of candidates gives null, not a repeat or the default top, so a caller has to test
// the result.
TEST_F(ResLibTest, NoAlternativeWhenEveryOtherTopIsPlaced) {
    EXPECT_EQ(lib.RandomSameTypeSpriteByNameList("a_top_x", {"b_top_x", "c_top_x"}), nullptr);
}

TEST_F(ResLibTest, TheCorrectPieceIsNeverItsOwnAlternativeAndCallsDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        auto pick = lib.RandomSameTypeSpriteByNameList("a_top_x", {});
        ASSERT_NE(pick, nullptr);
        seen.insert(pick->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"b_top_x", "c_top_x"}));
}

TEST_F(ResLibTest, SuitsAreOrdinaryTopsForTheCatalogue) {
    ResLib withSuit = Catalogue({"a_top_x", "gown_top_x", "p_pants_x"}, {"gown_top_x"});
    EXPECT_EQ(Names(withSuit.GetSpriteListByType("top")), (std::vector<std::string>{"a_top_x", "gown_top_x"}));
    EXPECT_TRUE(withSuit.IsSuit("gown_top_x"));
    EXPECT_FALSE(withSuit.IsSuit("a_top_x"));
}

// The kind is the text between the first and second underscore, compared with case. "x_top" counts
// without a third token, while "x_tops", "x_Top_y" and "top_pants_x" do not. That leaves "x_top"
// as the sole alternative to "x_top_y".
TEST_F(ResLibTest, OnlyTheExactSecondTokenDecidesTheKind) {
    ResLib mixed = Catalogue({"x_top_y", "x_tops", "x_top", "top_pants_x", "x_Top_y"});
    EXPECT_EQ(Names(mixed.GetSpriteListByType("top")), (std::vector<std::string>{"x_top_y", "x_top"}));
    for (int i = 0; i < 50; ++i) {
        auto pick = mixed.RandomSameTypeSpriteByNameList("x_top_y", {});
        ASSERT_NE(pick, nullptr);
        ASSERT_EQ(pick->name, "x_top");
    }
}

TEST_F(ResLibTest, LookupsByExactName) {
    EXPECT_EQ(lib.GetSpriteByName("b_top_x"), engine::Sprite::Get("b_top_x"));
    EXPECT_EQ(lib.GetSpriteByName("B_top_x"), nullptr);
    lib.manClothsList = {{"cloth1", engine::Sprite::Get("man_1")}, {"cloth2", engine::Sprite::Get("man_2")}};
    EXPECT_EQ(lib.GetManClothSpriteByName("cloth2"), engine::Sprite::Get("man_2"));
    EXPECT_EQ(lib.GetManClothSpriteByName("Cloth2"), nullptr);
}

// Broken catalogue files name the member at fault.
TEST(ResLibFromJson, BrokenEntriesAreReportedWithTheirPlace) {
    // The expected entry is a path into the JSON: list positions count from zero, and keys follow
    // a dot. When the container itself has the wrong type, the path stops at its name, as with
    // "boardDic".
    struct Case {
        const char* json;
        const char* entry;
    };
    const Case cases[] = {
        {R"({"clothSpriteList": ["a_top_x", 3]})", "clothSpriteList[1]"},
        {R"({"boardDic": {"Skirt": "boards/BoardTop"}})", "boardDic.Skirt"},
        {R"({"boardDic": ["boards/BoardTop"]})", "boardDic"},
        {R"({"manClothsList": {"name": "cloth1"}})", "manClothsList"},
        {R"({"manClothsList": [{"name": "cloth1", "Sprite": "m1"}, 5]})", "manClothsList[1]"},
        {R"({"manClothsList": [{"name": "cloth1", "Sprite": "m1"}, {"Sprite": "m2"}]})", "manClothsList[1].name"},
        {R"({"manClothsList": [{"name": "cloth1", "Sprite": 2}]})", "manClothsList[0].Sprite"},
    };
    const engine::AssetSource source{"ResLib", "data/ResLib/ResLib.json"};
    for (const Case& c : cases) {
        try {
            ResLib::FromJson(nlohmann::json::parse(c.json), source);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.json << ": expected a content error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), "data/ResLib/ResLib.json") << c.json;
            EXPECT_EQ(e.Entry(), c.entry) << c.json;
            // Only the presence of a rule text is required, so its wording may change freely.
            EXPECT_FALSE(e.Rule().empty()) << c.json;
        }
    }
}

} // namespace
