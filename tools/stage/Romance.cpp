// What the romance scenes play with: the director's three timelines, each scene's own effect, the
// crowd's camera flashes, the rose in the boyfriend's hand, and the punishment screen that picks
// the scene.
#include "game/stage/DirectorManager.h"
#include "game/ui/NameUtils.h"
#include "game/ui/PunishmentSelectView.h"
#include "tools/stage/Stage.h"
#include "tools/stage/Ui.h"

namespace stagegen {
namespace {

Json Effect(const std::string& name, const Vec3& at, Json fields) {
    Json effect = {{"type", "ParticleEffect"}, {"looping", true}};
    effect.update(fields);
    return Node(name, {at}, {effect}, {}, false);
}

// Camera flashes from the crowd behind and beside the couple, popping during the photo.
const Vec3 kFlashSpots[] = {{-6.5, 1.4, -66.0}, {-5.2, 2.1, -64.8}, {-3.8, 1.2, -64.2}, {-2.2, 1.9, -63.9},
                            {-0.6, 1.3, -64.1}, {0.9, 2.2, -64.6},  {2.3, 1.5, -65.3},  {3.4, 1.1, -66.5},
                            {-7.2, 2.4, -68.4}, {4.2, 2.3, -68.2},  {-6.0, 0.9, -70.6}, {3.6, 1.0, -70.9}};

struct RomanceChoice {
    const char* button;
    const char* caption;
    const char* icon; // a glyph, unless sprite names a picture
    Rgba color;
    bool behindAd;
    std::string sprite = {};
};

// A card: the scene's sign and name, and what it costs: free, or a video.
Json ChoiceCard(int i, int count, const RomanceChoice& c) {
    const Num x = (Num(i) + 0.5) / count;
    const Json tag = c.behindAd
                         ? Ui("AdBadge", Rt({0.82, 0.9}, {0, 0}, {140, 70}), {Image("ui_button", {0.2, 0.12, 0.25, 0.92}, false)},
                              {Ui("AdTxt", Stretch(), {Label("\u25b6 AD", 34, {1, 0.85, 0.3, 1})})})
                         : Ui("FreeBadge", Rt({0.82, 0.9}, {0, 0}, {140, 70}), {Image("ui_button", {0.25, 0.75, 0.45, 1}, false)},
                              {Ui("FreeTxt", Stretch(), {Label("FREE", 34)})});
    return Ui(c.button, Rt({x, 0.5}, {0, 0}, {300, 330}), {Json{{"type", "Button"}}, Image("ui_card")},
              {
                  c.sprite.empty() ? Ui("Icon", Rt({0.5, 0.57}, {0, 0}, {240, 180}), {Label(c.icon, 150, c.color)})
                                   : Ui("Icon", Rt({0.5, 0.57}, {0, 0}, {170, 170}), {Image(c.sprite, kOpaqueWhite, false)}),
                  Ui("Caption", Rt({0.5, 0.14}, {0, 0}, {300, 76}), {Label(c.caption, 52, {0.45, 0.08, 0.3, 1})}),
                  tag,
              });
}

} // namespace

Json DirectorManagerNode() {
    Nodes timelines;
    for (const char* name : {NameUtils::Proposal, NameUtils::Hug, NameUtils::Kiss})
        timelines.push_back(Node(name, {}, {Json{{"type", "TimelineDirector"}, {"timeline", name}}}));
    return Node("DirectorManager", {}, {Json{{"type", "DirectorManager"}}}, timelines);
}

// Each scene's own effect, shown by its timeline: rose petals drifting down on the proposal, hearts
// rising round the hug, a burst of pink over the kiss. Each stands a little behind the couple, so
// the photo sees it around their faces rather than over them.
Json RomanceEffects() {
    return Group("RomanceFX", {
                                  Effect("RosePetals", {-2.0, 3.4, -68.8},
                                         {{"emissionRate", 30},
                                          {"lifetime", 3.0},
                                          {"startSpeed", 0.3},
                                          {"startSize", 0.11},
                                          {"startColor", {0.9, 0.08, 0.22, 1}},
                                          {"shapeRadius", 1.6},
                                          {"gravityScale", 0.06},
                                          {"maxParticles", 150}}),
                                  Effect("HugHearts", {-2.8, 1.4, -68.9},
                                         {{"emissionRate", 24},
                                          {"lifetime", 1.8},
                                          {"startSpeed", 0.7},
                                          {"startSize", 0.14},
                                          {"startColor", {1.0, 0.45, 0.75, 1}},
                                          {"shapeRadius", 0.6},
                                          {"gravityScale", -0.05}}),
                                  Effect("KissBurst", {-2.8, 2.55, -69.1},
                                         {{"burstCount", 50},
                                          {"emissionRate", 18},
                                          {"lifetime", 1.2},
                                          {"startSpeed", 1.2},
                                          {"startSize", 0.1},
                                          {"startColor", {1.0, 0.3, 0.6, 1}},
                                          {"shapeRadius", 0.15},
                                          {"maxParticles", 150}}),
                              });
}

// Each scene's key and fill for its photo, shown by its timeline from the cut to the close
// framing: a warm key high on the camera's left and a softer rosy fill low on its right, so both
// faces are lit whatever the level's sky.
Json RomanceLights() {
    const auto lamp = [](const std::string& name, const Vec3& at, const Vec3& color, double intensity) {
        return Node(name, {at}, {Json{{"type", "StageLight"}, {"color", ToJson(color)}, {"intensity", intensity}, {"range", 5.0}}}, {},
                    false);
    };
    return Group("RomanceLights", {
                                      lamp("ProposalKey", {-3.2, 3.2, -72.6}, {1.0, 0.86, 0.68}, 0.5),
                                      lamp("ProposalFill", {-1.0, 1.6, -73.2}, {1.0, 0.78, 0.82}, 0.22),
                                      lamp("HugKey", {-4.0, 3.1, -71.2}, {1.0, 0.86, 0.68}, 0.55),
                                      lamp("HugFill", {-1.0, 1.5, -71.2}, {1.0, 0.78, 0.82}, 0.3),
                                      lamp("KissKey", {-4.0, 3.1, -71.2}, {1.0, 0.86, 0.68}, 0.55),
                                      lamp("KissFill", {-1.0, 1.5, -71.2}, {1.0, 0.78, 0.82}, 0.3),
                                  });
}

Json CrowdFlashes() {
    Nodes flashes;
    int i = 0;
    for (const Vec3& at : kFlashSpots)
        flashes.push_back(Node(Format("Flash%d", i++), {at}, {},
                               {Mesh("Bulb", "sphere", {1, 1, 1}, {0, 0, 0}, {0.4, 0.4, 0.4}, {}, "glow_white"),
                                Mesh("Body", "rounded_box", {0.12, 0.12, 0.14}, {0, -0.05, 0.2}, {0.3, 0.2, 0.22}, {}, "lacquer")},
                               false));
    return Group("Strobes", flashes);
}

Json LightFlash(const std::string& lightsPath) {
    return {{"type", "StateFlash"},
            {"animator", lightsPath},
            {"state", "flash"},
            {"materials", {"light_beam"}},
            {"flashColor", {1, 1, 1, 0.35}},
            {"strobes", lightsPath + "/Strobes"},
            {"rate", 7}};
}

// Stem through his fist, so the rose comes in with him.
Json HeldRose() { return Node("Rose", {Vec3{0, -0.07, 0.03}, Vec3{90, 0, 0}}, {}, Rose(), false); }

// After a win: three romance cards, hug and kiss marked as behind a video, and the countdown that
// picks the proposal when it runs out.
Json PunishmentSelectView() {
    const std::string path = "UI/PunishmentSelectView", panel = path + "/Panel";
    const RomanceChoice choices[] = {{NameUtils::ButtonProposal, "Proposal", "\u2740", {1.0, 0.35, 0.5, 1}, false},
                                     {NameUtils::ButtonHug, "Hug", "\u2764", {0.95, 0.5, 0.8, 1}, true},
                                     // Lips read as a kiss at a glance; no glyph of the font does.
                                     {NameUtils::ButtonKiss, "Kiss", "", {1, 1, 1, 1}, true, "ui_kiss"}};
    Nodes cards;
    for (int i = 0; i < 3; ++i) cards.push_back(ChoiceCard(i, 3, choices[i]));
    return Ui(NameUtils::PunishmentSelectView, Stretch(),
              {
                  Json{{"type", "UIView"}, {"viewName", NameUtils::PunishmentSelectView}},
                  Json{{"type", "PunishmentSelectView"}, {"countDownPrg", panel + "/CountDown"}},
              },
              {
                  Ui("Banner", Rt({0.5, 0.7}, {0, 0}, {1000, 250}), {},
                     {
                         Ui("Title", Rt({0.5, 0.66}, {0, 0}, {1000, 140}), {Label("You won!", 120, {1, 0.95, 0.55, 1})}),
                         Ui("Subtitle", Rt({0.5, 0.16}, {0, 0}, {1000, 80}), {Label("Choose your romantic moment", 54)}),
                     }),
                  // Low and compact: the winner dances above it, her face in sight.
                  // The screen's width, which a tall phone narrows.
                  Ui("Panel", Rt({0, 0}, {0, 270}, {0, 540}, Xy{1, 0}), {Image("ui_panel", {1, 0.93, 0.97, 0.9}, false)},
                     {
                         Ui("Cards", Rt({0, 0.62}, {0, 0}, {-40, 340}, Xy{1, 0.62}), {}, cards),
                         Ui("Hint", Rt({0.5, 0.2}, {0, 0}, {760, 60}), {Label("The proposal starts in", 40, {0.45, 0.2, 0.35, 1})}),
                         Ui(View::PunishmentSelectView::kCountDownTxt, Rt({0.88, 0.2}, {0, 0}, {120, 80}),
                            {Label("5", 64, {1.0, 0.35, 0.5, 1})}),
                         // The bar takes the seconds left.
                         Bar("CountDown", Rt({0.5, 0.09}, {0, 0}, {900, 34}), {1.0, 0.4, 0.6, 1}, panel + "/CountDown",
                             Num::Whole(View::PunishmentSelectView::kChoiceSeconds)),
                     }),
              },
              false);
}

} // namespace stagegen
