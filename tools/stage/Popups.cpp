// The popups, one prefab each, one function each.
#include "game/flow/MatchRules.h"
#include "game/ui/popups/BulletChatBox.h"
#include "game/ui/popups/SkipPopup.h"
#include "tools/stage/Stage.h"
#include "tools/stage/Ui.h"

namespace stagegen {
namespace {

const Rgba kPanelPink{1, 0.93, 0.96, 1};
const Rgba kTitleInk{0.55, 0.1, 0.35, 1};

// High under the HUD's scores and compact, so the face of the girl the judges look at, hat and
// all, stays clear below.
Json ScoreCardPopup() {
    Nodes cards = {Ui("Judges", Rt({0.5, 0.88}, {0, 0}, {900, 80}), {Label("The judges say", 42, {1, 1, 1, 1})})};
    for (int i = 1; i <= 3; ++i)
        cards.push_back(Ui(Format("Card%d", i), Rt({Num(i) / 4.0, 0.52}, {0, 0}, {176, 232}), {Image("ui_card", {1, 1, 1, 1}, false)},
                           {Ui(Format("ScoreTxt%d", i), Stretch(), {Label("0", 96, {0.45, 0.05, 0.3, 1})})}));
    const Json script = {{"type", "ScoreCardPopup"},
                         {"scoreTxt1", "Panel/Card1/ScoreTxt1"},
                         {"scoreTxt2", "Panel/Card2/ScoreTxt2"},
                         {"scoreTxt3", "Panel/Card3/ScoreTxt3"}};
    return Popup("ScoreCardPopup", script, {Ui("Panel", Rt({0.5, 0.7}, {0, 0}, {1000, 380}), {}, cards)}, false);
}

Json DefeatPopup() {
    return Popup("DefeatPopup", {{"type", "DefeatPopup"}},
                 {Ui("Panel", Rt({0.5, 0.5}, {0, 0}, {900, 700}), {Image("ui_panel", kPanelPink)},
                     {
                         Ui("Title", Rt({0.5, 0.78}, {0, 0}, {800, 140}), {Label("So close!", 90, kTitleInk)}),
                         Ui("Body", Rt({0.5, 0.55}, {0, 0}, {800, 120}),
                            {Label("The rival won the judges this time.", 44, {0.35, 0.2, 0.3, 1})}),
                         Button("ButtonTryAgain", Rt({0.5, 0.2}, {0, 0}, {560, 150}), "Try Again"),
                     })});
}

// Over the couple's pose, the moment the match leads to: a faint veil, not the usual dark one,
// keeps them bright behind the panel (it still takes the taps), and the panel stands low and
// compact, below their faces and hands.
Json SkipPopup() {
    return Popup("SkipPopup", {{"type", "SkipPopup"}},
                 {Ui("Backdrop", Stretch(), {Image("", {0, 0, 0, 0.1})}),
                  Ui("Panel", Rt({0.5, 0}, {0, 190}, {860, 300}), {Image("ui_panel", kPanelPink)},
                     {
                         Ui("Title", Rt({0.5, 0.72}, {0, 0}, {800, 110}), {Label("What a moment!", 64, kTitleInk)}),
                         Button("ButtonSkip", Rt({0.5, 0.27}, {0, 0}, {440, 120}), "Continue"),
                     })},
                 false);
}

// --- the win path's popups

const Rgba kPanel{1, 0.95, 0.97, 1}; // the win path's larger panels
// Their width: a 21:9 phone's canvas is 943 units wide, not 1080.
constexpr int kPanelWidth = 920;
const Rgba kBodyInk{0.35, 0.2, 0.3, 1};
const Rgba kLilac{0.55, 0.5, 0.95, 1};
const char* const kAdMark = "\u25b6 AD"; // on buttons that play a rewarded ad

// An icon with a number beside it, the number's label named for the code.
Json IconRow(const std::string& name, const Json& rect, const std::string& sprite, const std::string& labelName,
             const std::string& text, Rgba color = kBodyInk) {
    return Ui(name, rect, {},
              {
                  Ui("Icon", Rt({0, 0.5}, {45, 0}, {90, 90}), {Image(sprite, kOpaqueWhite, false)}),
                  Ui(labelName, Rt({0, 0.5}, {110, 0}, {300, 90}, {}, {0, 0.5}), {Label(text, 64, color, "TextLabel", "Left")}),
              });
}

Json AdButton(const std::string& name, const Json& rect, const std::string& caption) {
    Json b = Button(name, rect, caption, kLilac);
    b["children"].push_back(Ui("AdMark", Rt({1, 1}, {-40, -14}, {150, 56}), {Image("ui_button", {0.25, 0.2, 0.3, 0.85}, false)},
                               {Ui("Text", Stretch(), {Label(kAdMark, 30)})}));
    return b;
}

// Comments cross the photo in about six seconds, on two rows.
constexpr int kChatSpeed = 170;
const Json kChatColors = Json::array({"#ffd6e7e6", "#d6ecffe6", "#e0ffd6e6", "#fff2c2e6", "#ead6ffe6", "#ffe0d1e6"});

Json ChatBox(const std::string& parent, const std::string& name, Num x, Num y, bool active = true) {
    const std::string at = parent + "/" + name + "/";
    const Rgba ink{0.25, 0.12, 0.22, 1};
    const Json box = {{"type", "BulletChatBox"},      {"avatarImage", at + "Avatar"}, {"commentTMP", at + "Badge"},
                      {"commentTxt", at + "Comment"}, {"moveSpeed", kChatSpeed},      {"randomColorRepo", kChatColors}};
    // Boxes sit on the rows' right edge and slide left; the frame width leaves room for the avatar.
    return Ui(name, Rt({1, 0.5}, {x, y}, {400, BulletChatBox::kHeight}, {}, {0, 0.5}),
              {Image("ui_button", {1, 1, 1, 0.9}, false), box},
              {
                  Ui("Avatar", Rt({0, 0.5}, {50, 0}, {84, 84}), {Image("", kOpaqueWhite, false)}),
                  Ui("Comment", Rt({0, 0.5}, {104, 0}, {270, 80}, {}, {0, 0.5}), {Label("", 40, ink, "Text", "Left")}),
                  Ui("Badge", Stretch(), {Label("", 30, ink)}),
              },
              active);
}

// Comments come in at the photo's right edge and leave at its left, on two rows across its lower
// half: the couple's faces stand above them. The rows are laid out larger than the photo and
// shrunk onto it, so the comments read smaller than elsewhere while they travel and follow on as
// they always have.
Json CommentRows(const std::string& path) {
    Json rows = Ui("Chats", Rt({0.5, 0.5}, {0, 0}, {1025, 576}), {}, // the photo's 820 x 461, shrunk by 0.8
                   {
                       ChatBox(path, "ChatTemplate", 0, 0, false),
                       ChatBox(path, "Box01", -760, -95),
                       ChatBox(path, "Box02", -380, -200),
                   });
    rows["scale"] = {0.8, 0.8, 1};
    return rows;
}

// The mock social post: the photo with comments scrolling over it, the counters, Next.
Json SharePopup() {
    const Json script = {{"type", "SocialSharePopup"},
                         {"screenshotImage", "Post/Photo/Screenshot"},
                         {"bulletChatContainer", "Post/Photo/Chats"},
                         {"bulletChatTemplate", "Post/Photo/Chats/ChatTemplate"},
                         {"box01", "Post/Photo/Chats/Box01"},
                         {"box02", "Post/Photo/Chats/Box02"},
                         {"likeCountTxt", "Post/Counters/Likes/LikeCountTxt"},
                         {"transmitCountTxt", "Post/Counters/Shares/TransmitCountTxt"},
                         {"chatList", "comments"}};
    const std::string chats = "Post/Photo/Chats";
    return Popup(Popup::SkipPopup::kSharePopupName, script,
                 {
                     Ui("Post", Rt({0.5, 0.52}, {0, 0}, {kPanelWidth, 1240}), {Image("ui_panel", kOpaqueWhite)},
                        {
                            Ui("Author", Rt({0.5, 1}, {0, -90}, {860, 110}), {},
                               {
                                   Ui("Avatar", Rt({0, 0.5}, {55, 0}, {100, 100}), {Image("ui_trophy", kOpaqueWhite, false)}),
                                   Ui("Name", Rt({0, 0.5}, {130, 18}, {600, 60}, {}, {0, 0.5}),
                                      {Label("runway_couple", 46, kTitleInk, "TextLabel", "Left")}),
                                   Ui("When", Rt({0, 0.5}, {130, -28}, {600, 44}, {}, {0, 0.5}),
                                      {Label("just now", 32, kBodyInk, "TextLabel", "Left")}),
                               }),
                            // Clear of the panel's rounded rim.
                            Ui("Photo", Rt({0.5, 1}, {0, -430}, {860, 510}), {Image("", {0.2, 0.12, 0.2, 1}, false)},
                               {
                                   Ui("Screenshot", Rt({0.5, 0.5}, {0, 0}, {820, 461}), {Image("", kOpaqueWhite, false)}),
                                   CommentRows(chats),
                               }),
                            Ui("Caption", Rt({0.5, 1}, {0, -760}, {860, 80}), {Label("Our runway moment! #RunwayDuel", 36, kBodyInk)}),
                            Ui("Counters", Rt({0.5, 1}, {0, -870}, {860, 110}), {},
                               {
                                   IconRow("Likes", Rt({0.25, 0.5}, {0, 0}, {400, 100}), "ui_heart", "LikeCountTxt", "0k"),
                                   IconRow("Shares", Rt({0.75, 0.5}, {0, 0}, {400, 100}), "ui_share", "TransmitCountTxt", "0k"),
                               }),
                            Button("ButtonNext", Rt({0.5, 0}, {0, 140}, {520, 150}), "Next"),
                        }),
                 });
}

Json VictoryPopup() {
    const Json script = {
        {"type", "VictoryPopup"}, {"unlockPrg", "Panel/UnlockPrg"}, {"bottomBtn", "Panel/BottomBtn"}, {"newCloth", "Panel/NewCloth"}};
    return Popup(
        "VictoryPopup", script,
        {Ui("Panel", Rt({0.5, 0.5}, {0, 0}, {kPanelWidth, 1360}), {Image("ui_panel", kPanel)},
            {
                Ui("Trophy", Rt({0.5, 1}, {0, -110}, {170, 170}), {Image("ui_trophy", kOpaqueWhite, false)}),
                Ui("Title", Rt({0.5, 1}, {0, -250}, {860, 120}), {Label("Victory!", 100, kTitleInk)}),
                Ui("Rewards", Rt({0.5, 1}, {0, -380}, {860, 110}), {},
                   {
                       IconRow("Champion", Rt({0.25, 0.5}, {0, 0}, {400, 100}), "ui_trophy", "ChampionCountTxt", "0",
                               {0.6, 0.4, 0.05, 1}),
                       IconRow("Diamonds", Rt({0.72, 0.5}, {0, 0}, {400, 100}), "ui_diamond", "DiamondCountTxt", "0",
                               {0.1, 0.35, 0.6, 1}),
                   }),
                Ui("NewCloth", Rt({0.5, 1}, {0, -655}, {400, 410}), {},
                   {
                       Ui("Frame", Rt({0.5, 0.57}, {0, 0}, {340, 340}), {Image("ui_choice", kOpaqueWhite, false)},
                          {
                              // The outfit's silhouette, filled in with colour as the unlock goes on.
                              Ui("MaskCloth", Rt({0.5, 0.5}, {0, 0}, {296, 296}), {Image("", {0.22, 0.16, 0.26, 0.8}, false)}),
                              Ui("Cloth", Rt({0.5, 0.5}, {0, 0}, {296, 296}), {Image("", kOpaqueWhite, false)}),
                          }),
                       Ui("Hint", Rt({0.5, 0}, {0, 20}, {600, 60}), {Label("A new outfit for him", 40, kBodyInk)}),
                   }),
                Bar("UnlockPrg", Rt({0.5, 1}, {0, -890}, {760, 48}), {1.0, 0.45, 0.7, 1}, "Panel/UnlockPrg"),
                // Hidden until the unlock bar has filled.
                Ui("BottomBtn", Rt({0.5, 0}, {0, 230}, {860, 340}), {},
                   {
                       AdButton("ButtonMultipleClaim", Rt({0.5, 0.72}, {0, 0}, {600, 150}), "Claim x2"),
                       Button("ButtonClaim", Rt({0.5, 0.24}, {0, 0}, {440, 120}), "Claim"),
                   },
                   false),
            })});
}

Json NewUnlockPopup() {
    Json pay = Button("ButtonPayDiamond", Rt({0.5, 0}, {0, 500}, {600, 150}), "");
    pay["children"] = Json::array(
        {Ui("Icon", Rt({0.3, 0.5}, {0, 0}, {80, 80}), {Image("ui_diamond", kOpaqueWhite, false)}),
         Ui("Price", Rt({0.58, 0.5}, {0, 0}, {300, 100}), {Label(std::to_string(MatchRules::kUnlockPrice), 60)})});
    return Popup("NewUnlockPopup", {{"type", "NewUnlockPopup"}, {"payDiamondButton", "Panel/ButtonPayDiamond"}},
                 {Ui("Panel", Rt({0.5, 0.5}, {0, 0}, {kPanelWidth, 1320}), {Image("ui_panel", kPanel)},
                     {
                         Ui("Title", Rt({0.5, 1}, {0, -110}, {860, 120}), {Label("New Outfit!", 96, kTitleInk)}),
                         Ui("Body", Rt({0.5, 1}, {0, -210}, {860, 70}), {Label("Unlock it for your boyfriend", 44, kBodyInk)}),
                         Ui("Frame", Rt({0.5, 1}, {0, -500}, {460, 460}), {Image("ui_choice", kOpaqueWhite, false)},
                            {Ui("ClothIcon", Rt({0.5, 0.5}, {0, 0}, {400, 400}), {Image("", kOpaqueWhite, false)})}),
                         pay,
                         AdButton("ButtonFree", Rt({0.5, 0}, {0, 320}, {600, 150}), "Free"),
                         Ui("ButtonLoseit", Rt({0.5, 0}, {0, 170}, {420, 100}), {Json{{"type", "Button"}}, Image("", {1, 1, 1, 0})},
                            {Ui("Caption", Stretch(), {Label("No, thanks", 44, kBodyInk)})}),
                     })});
}

} // namespace

// By name; the UI layer lists them in this order.
const std::vector<PopupMaker>& Popups() {
    static const std::vector<PopupMaker> popups = {
        {"DefeatPopup", DefeatPopup}, {"NewUnlockPopup", NewUnlockPopup}, {"ScoreCardPopup", ScoreCardPopup},
        {"SkipPopup", SkipPopup},     {"TakingPicture", SharePopup},      {"VictoryPopup", VictoryPopup},
    };
    return popups;
}

} // namespace stagegen
