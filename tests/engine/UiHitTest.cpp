/*
 * Sends taps at chosen points into a small UI tree and checks which object takes the tap and which
 * button is clicked. UiHitFixture builds the tree and its listeners append paths to clicks, which
 * the tests compare after Tap or TapScreen. HitTest answers who is on top; Tap goes on to click a
 * button, so a point can have a hit and no click. Popups come from a prefab written into the test
 * content, and need time to reach full size after being shown.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayer.h"
#include "tests/engine/UiTestSupport.h"

namespace engine::ui_test {
namespace {

// A full-screen backdrop Image with an "Ok" button centred at (540, 660).
constexpr const char* kConfirmPrefab = R"({
  "name": "Confirm",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": [0, 0, 0, 0.5]},
    {"type": "UIPopup"}
  ],
  "children": [
    {"name": "Ok", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [300, 100]},
      {"type": "Button"}
    ]}
  ]
})";

// UI (Canvas, UILayer)
//   Home (UIView "Home", full screen)
//     Under  button (340,860)-(740,1060), with a raycast icon filling it
//     Over   button (540,860)-(940,1060), a later sibling overlapping Under's right half
//   Hud (full screen, not a view)
//     Pause  button in the top-left corner (0,1820)-(100,1920)
class UiHitFixture {
public:
    UiHitFixture() {
        // Written before anything can show the popup. The layer's "popups/Confirm" corresponds to
        // this path without the "prefabs/" folder and the ".json" ending.
        ui.content().Write("prefabs/popups/Confirm.json", kConfirmPrefab);
        World& w = ui.world();
        World::AwakeningScope scope(w);
        root = w.CreateObject("UI");
        root->AddComponent<Canvas>();
        layer = root->AddComponent<UILayer>();
        layer->popupNames = {"Confirm"};
        layer->popupPrefabs = {"popups/Confirm"};
        home = w.CreateObject("Home", root);
        AddRect(home, kFill);
        home->AddComponent<UIView>()->viewName = "Home";
        under = AddButton("Under", home, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
        AddRect(w.CreateObject("UnderIcon", under->gameObject()), kFill);
        under->gameObject()->FindChild("UnderIcon")->AddComponent<Image>();
        // Shifted 200 to the right of Under at the same size, so the two share x 540 to 740, and
        // Over, created later, lies on top there.
        over = AddButton("Over", home, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {400, 200}});
        GameObject* hud = w.CreateObject("Hud", root);
        AddRect(hud, kFill);
        // Anchor and pivot are both the top-left corner, so the rectangle hangs right and down
        // from (0, 1920).
        pause = AddButton("Pause", hud, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}});
    }

    Button* AddButton(const std::string& name, GameObject* parent, const RectSpec& rect) {
        GameObject* object = ui.world().CreateObject(name, parent);
        AddRect(object, rect);
        auto* button = object->AddComponent<Button>();
        // The listener holds this and the object, so a fixture must stay where it was built: a
        // copy's buttons would still record into the original's clicks.
        button->onClick.AddListener([this, object] { clicks.push_back(object->Path()); });
        return button;
    }

    // Shows the popup and lets it finish popping in.
    void ShowConfirm() {
        layer->ShowPopup("Confirm");
        ui.Seconds(0.3f);
    }

    // Two popups made from one prefab have the same path, so the id is added to tell their buttons
    // apart.
    void ListenToPopupOk(GameObject* popup) {
        popup->FindChild("Ok")->GetComponent<Button>()->onClick.AddListener(
            [this, popup] { clicks.push_back(popup->Path() + "/Ok#" + std::to_string(popup->Id())); });
    }

    UiWorld ui;
    GameObject* root;
    UILayer* layer;
    GameObject* home;
    Button* under;
    Button* over;
    Button* pause;
    std::vector<std::string> clicks;
};

// x 400 lies in Under (340 to 740) but left of Over, which begins at 540; x 640 lies in both. kOk
// is the screen centre lowered by the prefab's 300: 960 - 300 = 660, true only once the popup is
// at full scale.
constexpr glm::vec2 kUnderOnly{400, 960};
constexpr glm::vec2 kOverlap{640, 960};
constexpr glm::vec2 kPause{50, 1870};
constexpr glm::vec2 kEmpty{100, 100};
constexpr glm::vec2 kOk{540, 660};

TEST(UiHitTest, TopmostTakerDecides) {
    struct Case {
        const char* label;
        std::function<void(UiHitFixture&)> setup;
        glm::vec2 point;
        const char* hit;     // the object taking the tap, "" for none
        const char* clicked; // the path clicked, "" for none
    };
    // hit and clicked differ by design. An icon takes the hit and its parent button gets the
    // click; a backdrop or the image of a non-interactable button takes the hit and stops it, so
    // nothing below is clicked. A non-interactable button with no image is passed over, and the
    // search goes on to what lies under it.
    const Case cases[] = {
        {"icon passes to its button", nullptr, kUnderOnly, "UnderIcon", "UI/Home/Under"},
        {"later sibling above earlier", nullptr, kOverlap, "Over", "UI/Home/Over"},
        {"button outside any view", nullptr, kPause, "Pause", "UI/Hud/Pause"},
        {"nothing there", nullptr, kEmpty, "", ""},
        {"inactive ignored", [](auto& f) { f.over->gameObject()->SetActive(false); }, kOverlap, "UnderIcon", "UI/Home/Under"},
        {"disabled button ignored", [](auto& f) { f.over->SetEnabled(false); }, kOverlap, "UnderIcon", "UI/Home/Under"},
        {"non-interactable without image lets through", [](auto& f) { f.over->interactable = false; }, kOverlap, "UnderIcon",
         "UI/Home/Under"},
        {"non-interactable with image blocks",
         [](auto& f) {
             f.over->interactable = false;
             // The template keyword is required because f is a deduced parameter, which makes the
             // member call dependent.
             f.over->gameObject()->template AddComponent<Image>();
         },
         kOverlap, "Over", ""},
        {"icon of a non-interactable button blocks", [](auto& f) { f.under->interactable = false; }, kUnderOnly, "UnderIcon", ""},
        {"image without raycast target lets through",
         [](auto& f) { f.under->gameObject()->FindChild("UnderIcon")->template GetComponent<Image>()->raycastTarget = false; },
         kUnderOnly, "Under", "UI/Home/Under"},
        {"popup backdrop blocks the view", [](auto& f) { f.ShowConfirm(); }, kOverlap, "Confirm", ""},
        {"popup backdrop blocks later siblings too", [](auto& f) { f.ShowConfirm(); }, kPause, "Confirm", ""},
        {"popup button", [](auto& f) { f.ShowConfirm(); }, kOk, "Ok", "UI/Popups/Confirm/Ok"},
        {"hiding view takes no taps", [](auto& f) { f.layer->HideView("Home"); }, kOverlap, "", ""},
        {"hiding popup takes no taps",
         [](auto& f) {
             f.ShowConfirm();
             // No frame runs between this call and the tap, so the popup has to stop taking taps
             // as soon as hiding starts, not when it ends.
             f.layer->HidePopup("Confirm");
         },
         kOverlap, "Over", "UI/Home/Over"},
        {"inactive layer takes nothing", [](auto& f) { f.root->SetActive(false); }, kPause, "", ""},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that popups, hidden views and recorded clicks do not
        // carry over.
        UiHitFixture f;
        // A nullptr in the table makes an empty std::function, and calling that would throw.
        if (c.setup) c.setup(f);
        // The popup's button comes from the prefab and not from AddButton, so it has no recording
        // listener until one is added here.
        if (GameObject* popup = f.root->FindPath("Popups/Confirm")) {
            auto* ok = popup->FindChild("Ok")->GetComponent<Button>();
            ok->onClick.AddListener([&f, ok] { f.clicks.push_back(ok->gameObject()->Path()); });
        }
        const UIHit hit = f.layer->HitTest(c.point);
        EXPECT_EQ(hit.hit ? hit.hit->name : "", c.hit) << c.label;
        const bool clicked = f.layer->Tap(c.point);
        EXPECT_EQ(clicked, std::string(c.clicked) != "") << c.label;
        // Without a click the list must be empty, which also catches a listener that ran although
        // Tap returned false.
        EXPECT_EQ(f.clicks, clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{}) << c.label;
    }
}

TEST(UiHitTest, NewestPopupIsOnTopAndFindShownControlSearchesItFirst) {
    UiHitFixture f;
    GameObject* first = f.layer->ShowPopup("Confirm");
    GameObject* second = f.layer->ShowPopup("Confirm");
    ASSERT_TRUE(first && second);
    f.ListenToPopupOk(first);
    f.ListenToPopupOk(second);

    EXPECT_EQ(f.layer->FindShownControl("Ok"), second->FindChild("Ok"));
    // No time has passed since ShowPopup, so the popups may still be scaled down. Aiming at the
    // control's current centre works at any scale, unlike kOk.
    EXPECT_TRUE(f.layer->Tap(UILayer::CenterOf(f.layer->FindShownControl("Ok"))));
    EXPECT_EQ(f.clicks, std::vector<std::string>{"UI/Popups/Confirm/Ok#" + std::to_string(second->Id())});

    // Under a shown view, though covered: the finger then meets what covers it.
    GameObject* underControl = f.layer->FindShownControl("Under");
    EXPECT_EQ(underControl, f.under->gameObject());
    EXPECT_EQ(UILayer::CenterOf(underControl), glm::vec2(540, 960));
    EXPECT_EQ(f.layer->FindShownControl("Pause"), nullptr);     // not under a view or popup
    EXPECT_EQ(f.layer->FindShownControl("UnderIcon"), nullptr); // not a control
    f.layer->HideView("Home", true);
    EXPECT_EQ(f.layer->FindShownControl("Under"), nullptr);
}

TEST(UiHitTest, TapScreenConvertsWindowPixels) {
    UiHitFixture f;
    // A half-size window: pixel (320, 480) from the top-left is canvas (640, 960), the overlap.
    EXPECT_TRUE(f.layer->TapScreen({320, 480}, {540, 960}));
    // The top-left pixel corner is the Pause button's corner.
    EXPECT_TRUE(f.layer->TapScreen({2, 2}, {540, 960}));
    // Pixel (50, 900) is canvas (100, 120), since y is (960 - 900) * 2; no control lies there.
    EXPECT_FALSE(f.layer->TapScreen({50, 900}, {540, 960}));
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"UI/Home/Over", "UI/Hud/Pause"}));
}

TEST(UiHitTest, PopupGrowsInFromThePivotAndTapsFollowItsScale) {
    UiHitFixture f;
    GameObject* popup = f.layer->ShowPopup("Confirm");
    ASSERT_NE(popup, nullptr);
    // Popping in: scaled down about the screen centre, so the Ok button sits nearer the centre.
    const float scale = popup->transform.localScale.x;
    // Confirms the popup really starts shrunk; at scale 1 the next check would say nothing about
    // scaling.
    EXPECT_LT(scale, 1.0f);
    const glm::vec2 okCenter = UILayer::CenterOf(popup->FindChild("Ok"));
    // The popup's pivot is at y 960 and Ok lies 300 below it, so the distance shrinks with the
    // scale: at 0.5 the centre would be at 810.
    EXPECT_NEAR(okCenter.y, 960.0f - 300.0f * scale, 1e-3f);
    f.ui.Seconds(0.3f);
    // This comparison is exact, so the scale has to end at precisely 1 and not merely close to it.
    EXPECT_EQ(UILayer::CenterOf(popup->FindChild("Ok")), kOk);
}

} // namespace
} // namespace engine::ui_test
