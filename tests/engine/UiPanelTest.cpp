/*
 * Drives views and popups through UILayer in a headless world and checks return values, animation
 * state, log messages and ShownNames after a chosen number of frames. Views live in the tree and
 * are switched on and off by name, while a popup is built from its prefab on showing and destroyed
 * on hiding. The fixture builds one layer for the tests; the setup test at the end makes its own,
 * because it needs a misconfigured one. Animations advance only when a test runs frames, so checks
 * made straight after a call see the state before any animation step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayer.h"
#include "tests/engine/UiTestSupport.h"

namespace engine::ui_test {
namespace {

using Names = std::vector<std::string>;

// UI (Canvas, UILayer) with the views Home (shown), Shop (hidden, twice: a screen and its
// header share the name) and Result (hidden); popups Reward and Broken from prefabs.
class UiPanels : public testing::Test {
protected:
    void SetUp() override {
        ui.content().Write("prefabs/popups/Reward.json", R"({
          "name": "RewardPopup",
          "components": [{"type": "RectTransform"}, {"type": "UIPopup"}],
          "children": [{"name": "Double", "components": [{"type": "RectTransform"}, {"type": "Toggle"}]}]
        })");
        ui.content().Write("prefabs/popups/Plain.json", R"({"name": "Plain", "components": [{"type": "Image"}]})");
        World& w = ui.world();
        // The scope stays open while the fields below are filled in, so the layer wakes with its
        // popup lists and views in place.
        World::AwakeningScope scope(w);
        GameObject* root = w.CreateObject("UI");
        root->AddComponent<Canvas>();
        layer = root->AddComponent<UILayer>();
        // Names and prefabs pair up by index. Nothing writes popups/Missing, and popups/Plain has
        // an Image but no UIPopup, so the last two entries fail in different ways.
        layer->popupNames = {"Reward", "NoPrefabFile", "NotAPopup"};
        layer->popupPrefabs = {"popups/Reward", "popups/Missing", "popups/Plain"};
        home = AddView("Home", true);
        shop = AddView("Shop", false);
        shopHeader = AddView("Shop", false);
        AddView("Result", false);
    }

    // Needs `layer` to be set, since the view becomes a child of the layer's object. Call order
    // decides sibling order, which the ShownNames checks rely on.
    UIView* AddView(const std::string& name, bool active) {
        GameObject* object = ui.world().CreateObject(name, layer->gameObject());
        AddRect(object, kFill);
        object->SetActive(active);
        auto* view = object->AddComponent<UIView>();
        view->viewName = name;
        return view;
    }

    UiWorld ui;
    UILayer* layer = nullptr;
    UIView* home = nullptr;
    UIView* shop = nullptr;
    UIView* shopHeader = nullptr;
};

TEST_F(UiPanels, ShowActivatesAtOnceAndPopsIn) {
    // Returns how many views matched: both the screen and its header are called Shop.
    EXPECT_EQ(layer->ShowView("Shop"), 2);
    EXPECT_TRUE(shop->gameObject()->ActiveSelf());
    EXPECT_TRUE(shop->IsShown());
    EXPECT_LT(shop->transform().localScale.x, 1.0f);
    EXPECT_EQ(shop->Alpha(), 0.0f);
    // Three frames are 0.05 s, which must fall inside showSeconds for alpha to lie strictly
    // between 0 and 1.
    ui.Frames(3);
    EXPECT_GT(shop->Alpha(), 0.0f);
    EXPECT_LT(shop->Alpha(), 1.0f);
    ui.Seconds(shop->showSeconds);
    EXPECT_EQ(shop->transform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(shop->Alpha(), 1.0f);
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments.
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Shop", "Shop"}));
}

TEST_F(UiPanels, HideDeactivatesAfterItsAnimationEvenWhenTheGameIsPaused) {
    // With game time stopped, the hide can finish only if it runs on unscaled time.
    Time::timeScale = 0.0f;
    EXPECT_EQ(layer->HideView("Home"), 1);
    EXPECT_TRUE(home->gameObject()->ActiveSelf());
    EXPECT_TRUE(home->IsHiding());
    EXPECT_FALSE(home->IsShown());
    // A hiding view leaves the list at once, although its object stays active until the animation
    // ends.
    EXPECT_EQ(layer->ShownNames(), Names{});
    ui.Frames(3);
    EXPECT_TRUE(home->gameObject()->ActiveSelf());
    EXPECT_LT(home->Alpha(), 1.0f);
    ui.Seconds(home->hideSeconds);
    EXPECT_FALSE(home->gameObject()->ActiveSelf());
    EXPECT_FALSE(home->IsHiding());
    // Back at rest, so the next show starts clean.
    EXPECT_EQ(home->transform().localScale, glm::vec3(1.0f));
}

TEST_F(UiPanels, ShowDuringHideCancelsTheHide) {
    layer->HideView("Home");
    ui.Frames(4);
    const float alphaMidway = home->Alpha();
    layer->ShowView("Home");
    EXPECT_TRUE(home->IsShown());
    EXPECT_EQ(home->Alpha(), alphaMidway); // turns back from where it stood
    // Waits for both durations, long enough for a hide that was not cancelled to have switched the
    // object off.
    ui.Seconds(home->hideSeconds + home->showSeconds);
    EXPECT_TRUE(home->gameObject()->ActiveSelf());
    EXPECT_EQ(home->Alpha(), 1.0f);
    EXPECT_EQ(home->transform().localScale, glm::vec3(1.0f));
}

TEST_F(UiPanels, InstantShowAndHideAndUnknownNames) {
    // The second argument skips the animation, so the end state is checked without running a
    // frame.
    layer->ShowView("Result", true);
    layer->HideView("Home", true);
    EXPECT_FALSE(home->gameObject()->ActiveSelf());
    EXPECT_EQ(layer->ShownNames(), Names{"Result"});
    auto* result = layer->gameObject()->FindChild("Result")->GetComponent<UIView>();
    EXPECT_EQ(result->Alpha(), 1.0f);
    EXPECT_EQ(result->transform().localScale, glm::vec3(1.0f));

    LogCapture log;
    EXPECT_EQ(layer->ShowView("Settings"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no view named \"Settings\""));
}

TEST_F(UiPanels, PopupIsAFreshCopyEachTimeAndHidingDestroysIt) {
    GameObject* first = layer->ShowPopup("Reward");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Parent(), layer->gameObject()->FindChild("Popups"));
    EXPECT_EQ(first->Parent()->SiblingIndex(), layer->gameObject()->ChildCount() - 1); // above the views
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Reward"}));
    // Changes the first copy so that the second can prove it was built from the prefab and not
    // from this object.
    first->FindChild("Double")->GetComponent<Toggle>()->SetIsOn(true);

    // A raw pointer would dangle after the destruction; the handle turns false instead.
    Handle<GameObject> firstHandle(first);
    first->GetComponent<UIPopup>()->Hide();
    EXPECT_EQ(layer->ShownNames(), Names{"Home"});
    ui.Frames(2);
    EXPECT_TRUE(firstHandle); // still popping out
    // Adds 12 frames to the 2 already run, about 0.23 s in total, by which time the popup must be
    // gone.
    ui.Seconds(0.2f);
    EXPECT_FALSE(firstHandle);

    GameObject* second = layer->ShowPopup("Reward");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->FindChild("Double")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(second->GetComponent<UIPopup>()->popupName, "Reward");
}

TEST_F(UiPanels, ShownNamesListViewsInTreeOrderThenPopupsInCreationOrder) {
    layer->ShowPopup("Reward");
    GameObject* again = layer->ShowPopup("Reward");
    layer->ShowView("Result", true);
    layer->ShowView("Shop", true);
    // Result was shown before Shop but comes after it, because views follow the tree and not the
    // order of the calls.
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Shop", "Shop", "Result", "Reward", "Reward"}));

    again->GetComponent<UIPopup>()->Hide(true);
    // Counts 1, not 2, because the other copy is already hiding.
    EXPECT_EQ(layer->HidePopup("Reward", true), 1);
    layer->HideView("Shop", true);
    // The hidden popups need a frame to leave the tree before the children are counted.
    ui.Frames(1);
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Result"}));
    EXPECT_EQ(layer->gameObject()->FindChild("Popups")->ChildCount(), 0);
}

// The layer keeps its list of views between frames; each change of the hierarchy shows at once.
TEST_F(UiPanels, ViewsMadeMovedOrDestroyedAfterTheFirstLookCount) {
    EXPECT_EQ(layer->ShownNames(), Names{"Home"});
    UIView* late = AddView("Late", true);
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Late"}));
    EXPECT_EQ(layer->ShowView("Late", true), 1);

    GameObject* elsewhere = ui.world().CreateObject("Elsewhere");
    late->gameObject()->SetParent(elsewhere);
    EXPECT_EQ(layer->ShownNames(), Names{"Home"});
    EXPECT_EQ(layer->ShowView("Late", true), 0);
    late->gameObject()->SetParent(layer->gameObject());
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Late"}));

    // Destroys the component alone; the object stays under the layer but no longer counts as a
    // view.
    ui.world().DestroyImmediate(late);
    EXPECT_EQ(layer->ShownNames(), Names{"Home"});
    // Home's object now carries two views, so destroying that object below must remove both names.
    auto* onHome = home->gameObject()->AddComponent<UIView>();
    onHome->viewName = "Overlay";
    EXPECT_EQ(layer->ShownNames(), (Names{"Home", "Overlay"}));
    ui.world().DestroyImmediate(home->gameObject());
    EXPECT_EQ(layer->ShownNames(), Names{});
}

TEST_F(UiPanels, BrokenPopupEntriesAreReportedAndLeaveNothing) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Settings", "popup \"Settings\": not in popupNames"},
        {"NoPrefabFile", "popups/Missing.json"},
        {"NotAPopup", "the prefab \"popups/Plain\" has no UIPopup"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(layer->ShowPopup(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.name;
        ui.Frames(1);
        GameObject* popups = layer->gameObject()->FindChild("Popups");
        // The Popups object may not exist when no popup has been built, which counts as zero
        // children.
        EXPECT_EQ(popups ? popups->ChildCount() : 0, 0) << c.name;
        EXPECT_EQ(layer->ShownNames(), Names{"Home"}) << c.name;
    }
}

TEST(UiLayerSetup, ReportsABrokenDatabaseAndAMissingCanvas) {
    UiWorld ui;
    // Must exist before the scope closes, since the layer reports its setup errors on waking.
    LogCapture log;
    UILayer* layer = nullptr;
    {
        World::AwakeningScope scope(ui.world());
        layer = ui.world().CreateObject("UI")->AddComponent<UILayer>();
        // One setup breaks two rules: three names against one prefab, and a repeated name.
        layer->popupNames = {"Win", "Win", "Lose"};
        layer->popupPrefabs = {"popups/Win"};
    }
    EXPECT_EQ(UILayer::Current(), layer);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI: UILayer: needs a Canvas"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UILayer.popupPrefabs: holds 1 prefabs for 3 popupNames"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Win\" appears twice"));
    EXPECT_EQ(layer->GetCanvas().Size(), Canvas::kReferenceSize);

    // Destruction takes effect during the next frame, after which `layer` must not be used.
    ui.world().Destroy(layer->gameObject());
    ui.Frames(1);
    EXPECT_EQ(UILayer::Current(), nullptr);
}

} // namespace
} // namespace engine::ui_test
