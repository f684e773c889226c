// The popups, one prefab each, one function each.
#include "tools/stage/Stage.h"
#include "tools/stage/Ui.h"

namespace stagegen {
namespace {

const Rgba kPanelPink{1, 0.93, 0.96, 1};
const Rgba kTitleInk{0.55, 0.1, 0.35, 1};

Json ScoreCardPopup() {
    Nodes cards = {Ui("Judges", Rt({0.5, 0.95}, {0, 0}, {900, 80}), {Label("The judges say", 56, {1, 1, 1, 1})})};
    for (int i = 1; i <= 3; ++i)
        cards.push_back(Ui(Format("Card%d", i), Rt({Num(i) / 4.0, 0.5}, {0, 0}, {220, 300}), {Image("ui_card", {1, 1, 1, 1}, false)},
                           {Ui(Format("ScoreTxt%d", i), Stretch(), {Label("0", 110, {0.45, 0.05, 0.3, 1})})}));
    const Json script = {{"type", "ScoreCardPopup"}, {"scoreTxt1", "Panel/Card1/ScoreTxt1"},
                         {"scoreTxt2", "Panel/Card2/ScoreTxt2"}, {"scoreTxt3", "Panel/Card3/ScoreTxt3"}};
    return Popup("ScoreCardPopup", script, {Ui("Panel", Rt({0.5, 0.62}, {0, 0}, {1000, 420}), {}, cards)}, false);
}

Json DefeatPopup() {
    return Popup("DefeatPopup", {{"type", "DefeatPopup"}}, {
        Ui("Panel", Rt({0.5, 0.5}, {0, 0}, {900, 700}), {Image("ui_panel", kPanelPink)}, {
            Ui("Title", Rt({0.5, 0.78}, {0, 0}, {800, 140}), {Label("So close!", 90, kTitleInk)}),
            Ui("Body", Rt({0.5, 0.55}, {0, 0}, {800, 120}), {Label("The rival won the judges this time.", 44, {0.35, 0.2, 0.3, 1})}),
            Button("ButtonTryAgain", Rt({0.5, 0.2}, {0, 0}, {560, 150}), "Try Again"),
        })});
}

Json SkipPopup() {
    return Popup("SkipPopup", {{"type", "SkipPopup"}}, {
        Ui("Panel", Rt({0.5, 0.3}, {0, 0}, {900, 360}), {Image("ui_panel", kPanelPink)}, {
            Ui("Title", Rt({0.5, 0.7}, {0, 0}, {800, 120}), {Label("What a moment!", 70, kTitleInk)}),
            Button("ButtonSkip", Rt({0.5, 0.25}, {0, 0}, {480, 130}), "Continue"),
        })});
}

} // namespace

// By name; the UI layer lists them in this order.
const std::vector<PopupMaker>& Popups() {
    static const std::vector<PopupMaker> popups = {
        {"DefeatPopup", DefeatPopup},
        {"ScoreCardPopup", ScoreCardPopup},
        {"SkipPopup", SkipPopup},
    };
    return popups;
}

} // namespace stagegen
