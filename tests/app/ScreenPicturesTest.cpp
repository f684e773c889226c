// Which pictures the renderer is asked to ready before a screen first shows.
#include <gtest/gtest.h>

#include "app/ScreenPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;

// Builds two views under one UI root and checks the names collected for each. The whole of
// MainView is switched off before the check, so hidden objects must still contribute, and
// GamingView's picture must not leak in.
TEST(ScreenPictures, AScreensOwnPicturesShownOrHiddenEachOnceWithoutRunTimeOnes) {
    engine::World world;
    GameObject* ui = world.CreateObject("UI");
    GameObject* main = world.CreateObject("MainView", ui);
    GameObject* other = world.CreateObject("GamingView", ui);
    const auto image = [&](GameObject* parent, const std::string& sprite) {
        GameObject* o = world.CreateObject("Image", parent);
        o->AddComponent<engine::Image>()->SetSprite(sprite);
        return o;
    };
    image(main, "title");
    image(image(main, "button"), "title")->SetActive(false); // hidden now, shown later; a repeat
    image(main, "");
    GameObject* photo = image(main, "");
    // This sprite is built from a single white pixel rather than set by name, so the list must
    // leave it out.
    photo->GetComponent<engine::Image>()->sprite = engine::Sprite::FromPicture({1, 1, {255, 255, 255, 255}});
    image(other, "runway_card");
    main->SetActive(false);

    // The second "title" is dropped, and the image with an empty name adds nothing.
    EXPECT_EQ(ScreenPictures(world, "MainView"), (std::vector<std::string>{"title", "button"}));
    EXPECT_EQ(ScreenPictures(world, "GamingView"), std::vector<std::string>{"runway_card"});
    // A view that is not in the world gives an empty list.
    EXPECT_TRUE(ScreenPictures(world, "FittingRoomView").empty());
}

} // namespace
