// The screens under the UI root, one function each, and the root that holds them.
#include "game/content/ContentCheck.h"
#include "game/foundation/GameTitle.h"
#include "game/ui/GamingView.h"
#include "tools/stage/Stage.h"
#include "tools/stage/Ui.h"

namespace stagegen {
namespace {

// The titles of the loading view and the main view share this ink, so a change here keeps the two
// alike.
const Rgba kTitleInk{0.55, 0.1, 0.35, 1};
// How far a top bar moves down on a tall screen, clear of a notch (canvas units).
const Json kNotchFit{{"type", "NotchFit"}, {"bias", 90}};

// Takes the node by value and hands back the changed copy, so it can wrap a Ui or Pill call in
// place. The fit goes after the components the node already has.
Json NotchFitted(Json node) {
    node["components"].push_back(kNotchFit);
    return node;
}

Json LoadingView() {
    // Spells out the root's name from UiRoot and this view's own name. The bar's path goes both to
    // the LoadingView component and to Bar, so a rename of the root, the view or the bar has to be
    // made here too.
    const std::string path = "UI/LoadingView";
    return Ui("LoadingView", Stretch(),
              {
                  Json{{"type", "UIView"}, {"viewName", "LoadingView"}},
                  Json{{"type", "LoadingView"}, {"loadingBar", path + "/LoadingBar"}},
                  Image("ui_loading_back", {0.98, 0.8, 0.88, 1}),
              },
              {
                  Ui("Title", Rt({0.5, 0.62}, {0, 0}, {900, 220}), {Label(Misc::kGameTitle, 110, kTitleInk)}),
                  Bar("LoadingBar", Rt({0.5, 0.3}, {0, 0}, {800, 48}), {1.0, 0.4, 0.65, 1}, path + "/LoadingBar"),
                  Ui("Hint", Rt({0.5, 0.25}, {0, 0}, {900, 60}), {Label("Dressing the models...", 40, {0.4, 0.2, 0.3, 1})}),
              });
}

// The level and the diamonds sit in two pills at the top left, clear of the arch's star at the
// top right, the sound switch under the level; the title hangs below the arch; the start button
// and a round fitting-room button leave the girl in view.
Json MainView() {
    // For the level, sound and fitting-room labels; the diamond count sets a blue of its own.
    const Rgba ink{0.35, 0.05, 0.25, 1};
    // Measured from their centres, the level pill runs from 40 to 380 across and the diamond pill
    // from 400 to 690, a gap of 20. The sound switch starts at the same 40, and its top at -170
    // clears the pills' bottom at -145. The three are fitted to the notch one by one with the same
    // bias, so a change to one alone would break this spacing.
    return Ui("MainView", Stretch(), {Json{{"type", "UIView"}, {"viewName", "MainView"}}, Json{{"type", "MainView"}}},
              {
                  NotchFitted(Pill("LevelPill", Rt({0, 1}, {210, -90}, {340, 110}), {1, 1, 1, 0.9},
                                   {Ui("LevelTxt", Stretch(), {Label("Level 1", 56, ink)})})),
                  NotchFitted(Pill("DiamondPill", Rt({0, 1}, {545, -90}, {290, 110}), {0.85, 0.93, 1, 0.9},
                                   {
                                       Ui("DiamondIcon", Rt({0, 0.5}, {62, 4}, {76, 76}), {Image("ui_diamond", kOpaqueWhite, false)}),
                                       Ui("DiamondCountTxt", Rt({0, 0.5}, {115, 0}, {160, 90}, {}, {0, 0.5}),
                                          {Label("0", 56, {0.1, 0.3, 0.6, 1}, "TextLabel", "Left")}),
                                   })),
                  NotchFitted(Ui("ButtonSound", Rt({0, 1}, {170, -215}, {260, 90}),
                                 {Json{{"type", "Button"}}, Image("ui_button", {1, 1, 1, 0.8}, false)},
                                 {Ui("SoundTxt", Stretch(), {Label("Sound On", 40, ink)})})),
                  Ui("Title", Rt({0.5, 0.735}, {0, 0}, {1000, 170}), {Label(Misc::kGameTitle, 118, kTitleInk)}),
                  Button("ButtonStart", Rt({0.5, 0.1}, {0, 0}, {620, 170}), "Start"),
                  Ui("ButtonFittingRoom", Rt({1, 0.32}, {-120, 0}, {190, 230}), {Json{{"type", "Button"}}},
                     {
                         Ui("Badge", Rt({0.5, 1}, {0, -85}, {170, 170}), {Image("ui_choice", {0.8, 0.75, 1, 1})},
                            {Ui("Hanger", Rt({0.5, 0.5}, {0, 0}, {130, 130}), {Image("ui_hanger", kOpaqueWhite, false)})}),
                         Ui("Caption", Rt({0.5, 0}, {0, 25}, {260, 50}), {Label("Fitting Room", 36, ink)}),
                     }),
              },
              false);
}

// The text child takes its name from the box, as in PlayerScoreTxt, while the effect is called
// AddScoreVFX in both boxes, because GamingView finds it by the path of its box. The spark colour
// is spelled out channel by channel to make the JSON array the effect takes.
Json ScoreBox(const std::string& name, Xy anchor, const std::string& sprite, Rgba color, Rgba sparkColor) {
    return Ui(name, Rt(anchor, {0, 0}, {260, 110}), {Image(sprite, color, false)},
              {
                  Ui(name + "Txt", Stretch(), {Label("0", 64)}),
                  Ui("AddScoreVFX", Rt(),
                     {Json{{"type", "ParticleEffect"},
                           {"burstCount", 16},
                           {"lifetime", 0.5},
                           {"startSpeed", 150},
                           {"startSize", 18},
                           {"startColor", {ToJson(sparkColor.r), ToJson(sparkColor.g), ToJson(sparkColor.b), ToJson(sparkColor.a)}}}}),
              });
}

// Within this namespace the function hides the game's class of the same name, which is why
// kChoiceSeconds is reached with a leading :: below.
Json GamingView() {
    const std::string path = "UI/GamingView";
    // Used for the panel itself, the countdown and the choices, so the paths in the component and
    // the one given to Bar cannot drift apart.
    const std::string bottom = path + "/Bottom";
    // The number and the size of the buttons both follow the game's constant.
    const int count = ContentCheck::kChoiceCount;
    Nodes choices;
    // Within the 943 units a 21:9 phone's canvas is wide.
    const Num width = Num(900) / count;
    for (int i = 0; i < count; ++i) {
        // The centre of cell i, as a fraction of the Choices row, whose width must stay the 900
        // divided above. With three choices a cell is 300 wide and the centres fall at 1/6, 1/2
        // and 5/6, or 150, 450 and 750; the buttons are 280 wide, leaving 20 between them, and the
        // images 246, leaving a rim of 17.
        const Num x = (Num(i) + 0.5) / count;
        choices.push_back(
            Ui(Format("Choice%d", i), Rt({x, 0.5}, {0, 0}, {width - 20, width - 20}),
               {Json{{"type", "Button"}}, Image("ui_choice", {1, 1, 1, 1})},
               {Ui(Format("ChoiceImg%d", i), Rt({0.5, 0.5}, {0, 0}, {width - 54, width - 54}), {Image("", kOpaqueWhite, false)})}));
    }
    // The paths in the component must match the names of the nodes built under it. The offsets of
    // Header and Bottom, 130 and 190, are half their heights, which sets each flush with its edge
    // of the screen; change a height and its offset must change with it.
    return Ui("GamingView", Stretch(),
              {
                  Json{{"type", "UIView"}, {"viewName", "GamingView"}},
                  Json{{"type", "GamingView"},
                       {"countDownPrg", bottom + "/CountDown"},
                       {"selectParent", bottom + "/Choices"},
                       {"bottomObj", bottom},
                       {"playerAddScoreVFX", path + "/PlayerScore/AddScoreVFX"},
                       {"npcAddScoreVFX", path + "/NpcScore/AddScoreVFX"}},
              },
              {
                  // The edge-to-edge panels take the screen's width: a tall phone's canvas is narrower than 1080.
                  Ui("Header", Rt({0, 1}, {0, -130}, {0, 260}, Xy{1, 1}), {Image("ui_panel", {1, 1, 1, 0.45}, false), kNotchFit},
                     {
                         Ui("ThemeImg", Rt({0.12, 0.5}, {0, 0}, {170, 170}), {Image("", kOpaqueWhite, false)}),
                         Ui("TitleTxt", Rt({0.5, 0.65}, {0, 0}, {560, 90}), {Label("", 60, {0.45, 0.05, 0.3, 1}, "Text")}),
                         Ui("LevelTxt", Rt({0.5, 0.28}, {0, 0}, {400, 70}), {Label("Level 1", 44, {0.3, 0.2, 0.35, 1})}),
                     }),
                  ScoreBox("PlayerScore", {0.2, 0.82}, "ui_score_player", {1.0, 0.5, 0.7, 0.9}, {1, 0.9, 0.3, 1}),
                  ScoreBox("NpcScore", {0.8, 0.82}, "ui_score_npc", {0.5, 0.6, 1.0, 0.9}, {0.6, 0.8, 1, 1}),
                  Ui("Bottom", Rt({0, 0}, {0, 190}, {0, 380}, Xy{1, 0}), {Image("ui_panel", {1, 1, 1, 0.8})},
                     {
                         // It is handed the seconds left.
                         Bar("CountDown", Rt({0.5, 0.9}, {0, 0}, {900, 30}), {1.0, 0.55, 0.2, 1}, bottom + "/CountDown",
                             ::GamingView::kChoiceSeconds),
                         Ui("Choices", Rt({0.5, 0.42}, {0, 0}, {900, 260}), {}, choices),
                     }),
              },
              false);
}

} // namespace

// The name UI is the first part of the paths the views and the managers use, so it cannot change
// alone.
Json UiRoot() {
    // Made as arrays from the start, so that an empty popup list would still be written as [] and
    // not as null.
    Json names = Json::array(), prefabs = Json::array();
    for (const PopupMaker& popup : Popups()) {
        names.push_back(popup.name);
        // Names and prefabs stay in step, one entry each per popup. The path is the one BuildStage
        // writes the popup's file under, less the prefabs/ folder and the .json ending.
        prefabs.push_back("ui/" + popup.name);
    }
    // The popups are only named here, not built into the scene; popupParent points at the empty
    // Popups node at the end of the children.
    return Ui("UI", Stretch(),
              {
                  Json{{"type", "Canvas"}},
                  Json{{"type", "UILayer"}, {"popupNames", names}, {"popupPrefabs", prefabs}, {"popupParent", "UI/Popups"}},
              },
              {
                  MainView(),
                  GamingView(),
                  FittingRoomView(),
                  PunishmentSelectView(),
                  LoadingView(),
                  Node("Popups", {}, {Stretch()}),
              });
}

} // namespace stagegen
