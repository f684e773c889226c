/*
 * Checks how the catalogue singleton loads from a temporary content folder: which file wins, what
 * is logged and what is thrown. Each test makes the folder first, then the AssetDB on it, so the
 * folder outlives the database. The first access that succeeds does the load, and later ones
 * return the same object.
 */
#include "game/foundation/SingleSerializedSO.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/wardrobe/ResLib.h"
#include "tests/game/TempContent.h"

namespace {

using Common::ResLib;

// Both texts are compared as spelled, so correcting the spelling here alone breaks the tests.
constexpr const char* kSeveral = "Multiple instances of the singletn scriptable object found in the resourece";
constexpr const char* kNone = "Could not find any singleton scrptable object instances in the resources";

std::string CatalogueWithOutfit(const std::string& outfit) {
    return R"({"manClothsList": [{"name": ")" + outfit + R"(", "Sprite": "pic"}]})";
}

TEST(SingleSerializedSO, TwoCataloguesWarnOnceAndTheFirstByNameIsKept) {
    TempContent content;
    // Written in reverse name order, so keeping the first one written would fail.
    content.Write("data/ResLib/b_second.json", CatalogueWithOutfit("second"));
    content.Write("data/ResLib/a_first.json", CatalogueWithOutfit("first"));
    engine::AssetDB assets(content.Root());
    engine::LogCapture log;

    ResLib& lib = ResLib::Instance();
    EXPECT_EQ(lib.manClothsList.at(0).name, "first");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kSeveral), 1);

    // With the files gone, any further load would fail: later accesses must not load.
    content.Remove("data/ResLib/a_first.json");
    content.Remove("data/ResLib/b_second.json");
    EXPECT_EQ(&ResLib::Instance(), &lib);
    EXPECT_EQ(&ResLib::Instance(), &lib);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SingleSerializedSO, NoCatalogueThrowsOnEveryAccessUntilOneExists) {
    TempContent content;
    engine::AssetDB assets(content.Root());
    // The second attempt shows that a failed load is not remembered.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ResLib::Instance();
            FAIL() << "expected an exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), kNone);
        }
    }
    content.Write("data/ResLib/ResLib.json", CatalogueWithOutfit("late"));
    EXPECT_EQ(ResLib::Instance().manClothsList.at(0).name, "late");
}

} // namespace
