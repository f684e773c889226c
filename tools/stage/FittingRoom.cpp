// The fitting room: its screen, the outfit cell it clones, and the spot its camera cuts to.
#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"
#include "tools/stage/Ui.h"

namespace stagegen {
namespace {

const Xy kCell{212, 236};
const Rgba kInk{0.35, 0.05, 0.25, 1};
const Rgba kSoftInk{0.5, 0.25, 0.4, 1};

} // namespace

Json ManClothItemPrefab() {
    const Num icon = kCell.first - 36;
    return Ui("ManClothItem", Rt({0.5, 0.5}, {0, 0}, kCell), {Json{{"type", "ItemUI"}}, Json{{"type", "Button"}}, Image("ui_choice")},
              {
                  Ui("Icon", Rt({0.5, 0.5}, {0, 0}, {icon, icon}), {Image("", kOpaqueWhite, false)}),
                  Ui("Select", Stretch(), {Image("ui_select", kOpaqueWhite, false)},
                     {Ui("Check", Rt({1, 0}, {-22, 22}, {70, 70}), {Image("ui_check", kOpaqueWhite, false)})}),
                  Ui("New", Rt({0, 1}, {52, -16}, {110, 46}), {Image("ui_button", {1.0, 0.35, 0.45, 1}, false)},
                     {Ui("Caption", Stretch(), {Label("NEW", 28)})}),
              });
}

// The boyfriend fills the top of the screen (the camera cuts to the spot below), his wardrobe
// the bottom: a grid of the unlocked outfits, or a note that none is unlocked yet.
Json FittingRoomView() {
    const std::string wardrobe = "UI/FittingRoomView/Wardrobe";
    return Ui("FittingRoomView", Stretch(),
              {
                  Json{{"type", "UIView"}, {"viewName", "FittingRoomView"}},
                  Json{{"type", "FittingRoomView"},
                       {"content", wardrobe + "/Content"},
                       {"noCloth", wardrobe + "/NoCloth"},
                       {"cameraSpot", "Stage/FittingRoomSpot"},
                       {"putOnVFX", "UI/FittingRoomView/PutOnVFX"}},
              },
              {
                  Ui("ButtonBack", Rt({0, 1}, {100, -100}, {130, 130}), {Json{{"type", "Button"}}, Image("ui_back")}),
                  Pill("TitlePill", Rt({0.5, 1}, {0, -100}, {480, 110}), {1, 1, 1, 0.9},
                       {Ui("Title", Stretch(), {Label("Fitting Room", 60, kInk)})}),
                  // Stretched across with a margin: a tall phone's canvas is narrower than 1080.
                  Ui("Wardrobe", Rt({0, 0}, {0, 330}, {-30, 640}, Xy{1, 0}), {Image("ui_panel", {1, 1, 1, 0.94})},
                     {
                         Ui("Heading", Rt({0.5, 1}, {0, -62}, {960, 60}), {Label("His Wardrobe", 44, kSoftInk)}),
                         Ui("Content", Rt({0.5, 1}, {0, -110}, {900, 500}, {}, {0.5, 1}),
                            {Json{{"type", "GridLayout"},
                                  {"cellSize", {ToJson(kCell.first), ToJson(kCell.second)}},
                                  {"spacing", {14, 20}},
                                  {"columns", 4}}}),
                         Ui("NoCloth", Rt({0.5, 0.45}, {0, 0}, {900, 500}), {Image("", {1, 1, 1, 0}, false)},
                            {
                                Ui("Hanger", Rt({0.5, 0.72}, {0, 0}, {210, 210}), {Image("ui_hanger", kOpaqueWhite, false)}),
                                Ui("Title", Rt({0.5, 0.36}, {0, 0}, {900, 80}), {Label("No outfits yet", 56, kInk)}),
                                Ui("Hint", Rt({0.5, 0.14}, {0, 0}, {900, 110}),
                                   {Label("Win on the runway to unlock\noutfits for your boyfriend!", 38, kSoftInk)}),
                            },
                            false),
                     }),
                  // Over his chest while the camera frames him.
                  Ui("PutOnVFX", Rt({0.5, 0.66}, {0, 0}, {10, 10}),
                     {Json{{"type", "ParticleEffect"},
                           {"playOnEnable", false},
                           {"burstCount", 36},
                           {"lifetime", 0.9},
                           {"startSpeed", 380},
                           {"startSize", 48},
                           {"startColor", {1, 0.85, 0.35, 1}},
                           {"shapeRadius", 140}}}),
              },
              false);
}

// In front of the boyfriend's waiting spot, looking down a little so he stands above the wardrobe.
Json FittingRoomSpot() {
    const Vec3 boyfriend = FromGame(Poses::ManNpcOriginalPos);
    return Node("FittingRoomSpot", {Vec3{boyfriend[0], boyfriend[1] + 1.33, boyfriend[2] - 4.569}, Vec3{9, 0, 0}});
}

// His waiting spot's own key and fill, always on and reaching no one else: the outfit he tries on
// reads in its colours whatever the level's sky.
Json FittingRoomLights() {
    const Vec3 boyfriend = FromGame(Poses::ManNpcOriginalPos);
    const auto lamp = [&](const std::string& name, const Vec3& offset, const Vec3& color, double intensity) {
        return Node(name, {boyfriend + offset},
                    {Json{{"type", "StageLight"}, {"color", ToJson(color)}, {"intensity", intensity}, {"range", 4.0}}});
    };
    return Group("FittingRoomLights", {
                                          lamp("Key", {-1.3, 2.6, -2.0}, {1.0, 0.94, 0.86}, 0.45),
                                          lamp("Fill", {1.4, 1.2, -2.0}, {0.92, 0.92, 1.0}, 0.25),
                                      });
}

} // namespace stagegen
