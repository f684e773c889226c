// The first frame's loading screen, built from the scene before the game is: the same node,
// only what it shows, and nothing of it left once it is removed.
#include <gtest/gtest.h>

#include <variant>

#include "app/LoadingPreview.h"
#include "engine/assets/AssetDB.h"
#include "engine/assets/BakedContent.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIView.h"
#include "game/ui/LoadingView.h"

namespace {

// The database and the world are created first although neither is passed to LoadingPreview:
// ReadNode and Build find the current ones themselves, and the checks on world below see what
// Build made.
TEST(LoadingPreview, IsTheScenesLoadingScreenWithOnlyWhatItShowsAndGoesAwayWhole) {
    engine::AssetDB db(RUNWAY_CONTENT_DIR);
    engine::World world;
    const auto built = LoadingPreview::Build(LoadingPreview::ReadNode("Main"), "Main");
    ASSERT_EQ(built.size(), 1u);
    ASSERT_EQ(built[0]->Children().size(), 1u) << "the loading view alone";
    engine::GameObject* view = built[0]->FindPath("LoadingView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<LoadingView>(), nullptr) << "no game behaviour wakes before the game";
    EXPECT_EQ(view->GetComponent<engine::UIView>(), nullptr);
    EXPECT_EQ(built[0]->GetComponent<engine::UILayer>(), nullptr);

    // Draws the preview through the same builder that makes the screen's draw list, at a window
    // size of 540 by 960 that the backdrop must then fill.
    const engine::ScreenDrawList list = engine::BuildScreenDrawList(world, {540, 960});
    ASSERT_FALSE(list.items.empty());
    // An item holds one of several kinds of draw, and get_if gives null for another kind, so the
    // assert below also proves that the first item is a sprite.
    const auto* back = std::get_if<engine::SpriteDraw>(&list.items[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sprite->name, "ui_loading_back");
    EXPECT_EQ(back->max, glm::vec2(540, 960)) << "the whole window";
    bool title = false;
    // The title may stand anywhere in the list, so one match among the text items is enough.
    for (const auto& item : list.items)
        if (const auto* text = std::get_if<engine::TextRun>(&item)) title = title || text->text == "Runway Duel";
    EXPECT_TRUE(title);

    EXPECT_NE(LoadingPreview::Texts(LoadingPreview::ReadNode("Main")).find("Runway Duel"), std::string::npos)
        << "its words, for their glyphs";

    LoadingPreview::Remove(built);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_TRUE(LoadingPreview::ReadNode("NoSuchScene").is_null()) << "the scene's own load reports what is missing";
}

TEST(LoadingPreview, ReadsTheSameNodeFromTheBakedSceneAsFromItsJson) {
    engine::AssetDB db(RUNWAY_CONTENT_DIR);
    // Read before UseBaked, because the same call on the same database answers from the baked file
    // afterwards.
    const nlohmann::json fromJson = LoadingPreview::ReadNode("Main");
    // Two null results would compare equal, so the JSON side must be shown to hold something.
    ASSERT_FALSE(fromJson.is_null());
    db.UseBaked(std::make_shared<const engine::BakedContent>(engine::BakedContent::Open(RUNWAY_BAKED_FILE, "baked")));
    EXPECT_EQ(LoadingPreview::ReadNode("Main"), fromJson);
}

} // namespace
