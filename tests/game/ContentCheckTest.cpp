/*
 * Tests the start-up content rules for the clothing catalogue and the levels' dress-up lists. The
 * fixture builds a minimal catalogue and level in memory that pass, and each test breaks or
 * extends them and looks at the file, entry and rule reported. A report in its default mode throws
 * at the first broken rule, while one in ListAll mode gathers them all. The catalogue is checked
 * before the levels, so a break meant for a level must leave the catalogue valid. The last test
 * runs the same checks over the game's own content.
 */
#include "game/content/ContentCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/ContentError.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"

namespace {

using Common::ResLib;
using testing::HasSubstr;

constexpr const char* kCatalogueFile = "data/ResLib/ResLib.json";
// Follows from the level's name, "lvl", set in the fixture's constructor.
constexpr const char* kLevelFile = "data/Level/lvl.json";

// The smallest content that passes, with two choices per board: every dress-up entry has one
// decoy of its own kind and top family.
class ContentCheckTest : public testing::Test {
public:
    // Eight pictures take indexes 0 to 7, so one added by a case is clothSpriteList[8]; likewise a
    // third suit is suitSpriteList[2]. The decoy pairs are a with b among plain tops, s1 with s2
    // among suits, and p1 with p2 among pants.
    ContentCheckTest() {
        for (const char* name :
             {"default_top", "default_pants", "a_top_x", "b_top_x", "s1_top_x", "s2_top_x", "p1_pants_x", "p2_pants_x"})
            lib.clothSpriteList.push_back(engine::Sprite::Get(name));
        lib.suitSpriteList = {"s1_top_x", "s2_top_x"};
        lib.manClothsList = {{"cloth1", engine::Sprite::Get("m1")}, {"cloth2", engine::Sprite::Get("m2")}};
        lib.boardDic[ClothType::Top] = world.CreateObject("BoardTop");
        lib.boardDic[ClothType::Pants] = world.CreateObject("BoardPants");
        level->name = "lvl";
        // One entry for each family that is counted separately: a plain top, a suit and pants.
        // Cases refer to them by index 0, 1 and 2.
        level->dressUpArray = {"a_top_x", "s1_top_x", "p1_pants_x"};
    }

    void Check() const {
        ContentCheck::CheckCatalogue(lib, kCatalogueFile, stop);
        // Two choices per board means the right picture and one decoy, which the eight pictures
        // just cover.
        ContentCheck::CheckLevels(lib, {level}, stop, 2);
    }

    void AddPicture(const std::string& name) { lib.clothSpriteList.push_back(engine::Sprite::Get(name)); }
    // Takes the name out of the suit list too. Otherwise the catalogue check would stop first at a
    // suit with no picture, and the decoy rule in the level check would not be reached.
    void RemovePicture(const std::string& name) {
        std::erase_if(lib.clothSpriteList, [&](auto& s) { return s->name == name; });
        std::erase(lib.suitSpriteList, name);
    }

    // Holds the board templates that lib.boardDic refers to, so destroying an object here makes a
    // template disappear while its dictionary entry remains.
    engine::World world;
    ResLib lib;
    std::shared_ptr<So::Level> level = std::make_shared<So::Level>();
    // Mutable because Check is const yet hands the report over to be written to.
    mutable engine::ContentReport stop; // throws the first broken rule, as at start
};

TEST_F(ContentCheckTest, SmallestContentPasses) { EXPECT_NO_THROW(Check()); }

TEST_F(ContentCheckTest, BrokenContentNamesFileEntryAndRule) {
    // The file must match in full, while entry and rule are only fragments to be found in the
    // reported text.
    struct Case {
        const char* what;
        std::function<void(ContentCheckTest&)> breakIt;
        const char* file;
        const char* entry;
        const char* rule;
    };
    // Kind words are looked for inside tokens: "chat" contains "hat" and "stop" contains "top", so
    // both names are refused. Removing s2_top_x leaves s1_top_x without a decoy although plain
    // tops remain, since suits and other tops do not stand in for each other.
    const Case cases[] = {
        {"one-token picture", [](auto& t) { t.AddPicture("loose"); }, kCatalogueFile, "clothSpriteList[8] \"loose\"", "two"},
        {"unknown kind token", [](auto& t) { t.AddPicture("a_skirt_x"); }, kCatalogueFile, "\"a_skirt_x\"", "second token"},
        {"capitalised kind token", [](auto& t) { t.AddPicture("a_Top_x"); }, kCatalogueFile, "\"a_Top_x\"", "second token"},
        {"kind word inside the first token", [](auto& t) { t.AddPicture("chat_top_x"); }, kCatalogueFile, "\"chat_top_x\"", "hat"},
        {"kind word in a later token", [](auto& t) { t.AddPicture("a_pants_stop"); }, kCatalogueFile, "\"a_pants_stop\"", "top"},
        {"duplicate picture", [](auto& t) { t.AddPicture("b_top_x"); }, kCatalogueFile, "clothSpriteList[8]", "once"},
        {"suit that is not a top", [](auto& t) { t.lib.suitSpriteList.push_back("p1_pants_x"); }, kCatalogueFile,
         "suitSpriteList[2] \"p1_pants_x\"", "top"},
        {"suit with no picture", [](auto& t) { t.lib.suitSpriteList.push_back("c_top_x"); }, kCatalogueFile,
         "suitSpriteList[2] \"c_top_x\"", "picture"},
        {"outfit name with \"_\"", [](auto& t) { t.lib.manClothsList[1].name = "cloth_2"; }, kCatalogueFile,
         "manClothsList[1] \"cloth_2\"", "_"},
        {"duplicate outfit", [](auto& t) { t.lib.manClothsList[1].name = "cloth1"; }, kCatalogueFile, "manClothsList[1] \"cloth1\"",
         "once"},
        {"no cloth1", [](auto& t) { t.lib.manClothsList.erase(t.lib.manClothsList.begin()); }, kCatalogueFile, "manClothsList",
         "cloth1"},
        {"dress-up entry breaking the naming rules", [](auto& t) { t.level->dressUpArray[2] = "pants"; }, kLevelFile,
         "dressUpArray[2] \"pants\"", "two"},
        {"dress-up entry not in the catalogue", [](auto& t) { t.level->dressUpArray[0] = "c_top_x"; }, kLevelFile,
         "dressUpArray[0] \"c_top_x\"", "catalogue"},
        {"kind with no board template", [](auto& t) { t.lib.boardDic.erase(ClothType::Pants); }, kLevelFile,
         "dressUpArray[2] \"p1_pants_x\"", "Pants"},
        {"board template that is gone", [](auto& t) { t.world.DestroyImmediate(t.world.Find("BoardTop")); }, kLevelFile,
         "dressUpArray[0] \"a_top_x\"", "Top"},
        {"too few decoys for a suit entry", [](auto& t) { t.RemovePicture("s2_top_x"); }, kLevelFile, "dressUpArray[1] \"s1_top_x\"",
         "suits"},
        {"too few decoys for a plain top", [](auto& t) { t.RemovePicture("b_top_x"); }, kLevelFile, "dressUpArray[0] \"a_top_x\"",
         "non-suit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the passing content.
        const ResLib savedLib = lib;
        const std::vector<std::string> savedDressUp = level->dressUpArray;
        c.breakIt(*this);
        try {
            Check();
            ADD_FAILURE() << "expected a content error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_THAT(e.Entry(), HasSubstr(c.entry));
            EXPECT_THAT(e.Rule(), HasSubstr(c.rule));
        }
        // Runs after a caught error as well, so the next case does not inherit this one's break.
        lib = savedLib;
        level->dressUpArray = savedDressUp;
        // Copying lib back cannot revive an object destroyed in the world, so the template is made
        // anew. This has to follow the restore, which would otherwise put the dead reference back.
        if (!world.Find("BoardTop")) lib.boardDic[ClothType::Top] = world.CreateObject("BoardTop");
    }
}

// With no level to blame, the error names the folder instead of a file.
TEST_F(ContentCheckTest, NoLevelsAtAll) {
    try {
        ContentCheck::CheckLevels(lib, {}, stop);
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "data/Level");
        EXPECT_THAT(e.Rule(), HasSubstr("level"));
    }
}

TEST_F(ContentCheckTest, TheHudNeedsThreeDecoysByDefault) {
    // Leaves out the count, so the default applies, and the single decoy per family that passed
    // with 2 is now too few.
    EXPECT_THROW(ContentCheck::CheckLevels(lib, {level}, stop), engine::ContentError);
    for (const char* name : {"c_top_x", "d_top_x", "s3_top_x", "s4_top_x", "p3_pants_x", "p4_pants_x"}) AddPicture(name);
    // The two new suits must be listed as such, or they would count as plain tops and s1_top_x
    // would keep only one decoy. With them each family has four pictures, so three decoys for its
    // entry.
    lib.suitSpriteList.insert(lib.suitSpriteList.end(), {"s3_top_x", "s4_top_x"});
    EXPECT_NO_THROW(ContentCheck::CheckLevels(lib, {level}, stop));
}

TEST_F(ContentCheckTest, ListingGoesOnPastEachBrokenRule) {
    AddPicture("a_top_x");                         // twice in the catalogue
    lib.manClothsList.push_back({"bad_name", {}}); // an outfit name with "_"
    // Its second token is a valid kind, so it gets past the naming rules and fails only on the
    // catalogue lookup.
    level->dressUpArray.push_back("ghost_top_x");  // not a picture
    level->dressUpArray.push_back("shoe");         // one token
    engine::ContentReport list(engine::ContentReport::Mode::ListAll);
    ContentCheck::CheckCatalogue(lib, kCatalogueFile, list);
    ContentCheck::CheckLevels(lib, {level}, list, 2);
    std::vector<std::string> rules;
    for (const auto& problem : list.Problems()) rules.push_back(problem.Entry() + ": " + problem.Rule());
    // Order matters: catalogue problems come first, then level entries in list order. "shoe" gives
    // one problem, not two, as an entry that breaks the naming rules is not also reported as
    // absent from the catalogue.
    EXPECT_THAT(rules, testing::ElementsAre(HasSubstr("appears once"), HasSubstr("has no \"_\""),
                                            HasSubstr("must be a picture of the catalogue"), HasSubstr("at least two")));
}

TEST(RealContent, PassesEveryCheck) {
    RegisterGameComponents();
    engine::World world;
    engine::AssetDB assets(RUNWAY_CONTENT_DIR);
    const ResLib& lib = ResLib::Instance();
    engine::ContentReport list(engine::ContentReport::Mode::ListAll);
    ContentCheck::CheckCatalogue(lib, kCatalogueFile, list);
    // Uses the default number of choices, as the game's boards need more decoys than the fixture's
    // small content has.
    ContentCheck::CheckLevels(lib, assets.LoadAll<So::Level>(), list);
    // One failure per problem, so a single run shows everything to correct in the content.
    for (const auto& problem : list.Problems()) ADD_FAILURE() << problem.what();
}

} // namespace
