/*
 * Drives the UI controls directly and checks what they report: click and change events, progress
 * fill, rich text stripping, alignment fallback and cloned fields. A test gets its own UiWorld,
 * adds components to fresh objects, then calls them or steps frames and seconds. Listeners append
 * to local vectors, so both the order and the number of calls can be compared afterwards. Where a
 * message is expected, a LogCapture is created ahead of the step that logs it.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayer.h"
#include "tests/engine/UiTestSupport.h"

namespace engine::ui_test {
namespace {

TEST(UiButton, RemoveAllThenAddKeepsOnlyTheNewListener) {
    UiWorld ui;
    auto* button = ui.world().CreateObject("Play")->AddComponent<Button>();
    std::vector<std::string> calls;
    button->onClick.AddListener([&] { calls.push_back("a"); });
    button->onClick.AddListener([&] { calls.push_back("b"); });
    EXPECT_TRUE(button->Click());
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { calls.push_back("c"); });
    EXPECT_TRUE(button->Click());
    // The vector is not cleared between the clicks: "a" and "b" come from the first and "c" alone
    // from the second. A listener that survived the removal would give a, b, a, b, c.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    // A finger cannot click a button that is not interactable or not active.
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    // interactable is true again by now, so only the inactive object can make the next click fail.
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->Click());
    // A refused click must not run listeners either, so the count stays at the three calls made
    // before.
    EXPECT_EQ(calls.size(), 3u);
}

TEST(UiButton, ListenersChangedOrThrowingDuringAClick) {
    UiWorld ui;
    auto* button = ui.world().CreateObject("Play")->AddComponent<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, and filled in further
    // down before any click happens.
    Connection second;
    button->onClick.AddListener([&] {
        calls.push_back("first");
        second.Disconnect();
        // Each click runs this again and so adds one more "added" listener. The second click
        // therefore reports "added" once, from the first click, and leaves another waiting.
        button->onClick.AddListener([&] { calls.push_back("added"); });
        throw std::runtime_error("listener failed");
    });
    // Connect is used here because the first listener needs a handle to remove this one; "first"
    // is registered earlier, so it runs before "second" is reached.
    second = button->onClick.Connect([&] { calls.push_back("second"); });
    button->onClick.AddListener([&] { calls.push_back("third"); });

    LogCapture log;
    button->Click();
    // Removed during the click: skipped; added during it: waits for the next; a throw: logged.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener failed"));
    calls.clear();
    button->Click();
    // "second" stays disconnected, and the throwing listener is still registered: a throw costs a
    // listener neither its own place nor that of the ones after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(UiToggleAndInput, ReportOnlyRealChanges) {
    UiWorld ui;
    auto* toggle = ui.world().CreateObject("Sound")->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // The toggle starts off, so this click turns it on and is the one change reported. Setting
    // true again changes nothing, and the false that follows is applied silently through its
    // second argument.
    EXPECT_TRUE(toggle->Click());
    toggle->SetIsOn(true);
    toggle->SetIsOn(false, false);
    toggle->interactable = false;
    EXPECT_FALSE(toggle->Click());
    EXPECT_EQ(values, std::vector<bool>{true});
    // Off because of the silent set. Had the refused click gone through, the toggle would be on
    // and values would hold a second true.
    EXPECT_FALSE(toggle->IsOn());

    auto* input = ui.world().CreateObject("Name")->AddComponent<InputField>();
    std::vector<std::string> texts;
    input->onValueChanged.AddListener([&](const std::string& t) { texts.push_back(t); });
    input->SetText("Ann");
    input->SetText("Ann");
    // The silent set still stores the text: "Bo" is missing from texts but is what Text() returns.
    input->SetText("Bo", false);
    EXPECT_EQ(texts, std::vector<std::string>{"Ann"});
    EXPECT_EQ(input->Text(), "Bo");
}

// A bar with the range 0 to 10 whose fill Image sits on a child object. The pointers refer to
// components living in ui's world, so they are valid only as long as ui is.
class UiProgressBar : public testing::Test {
protected:
    UiProgressBar() {
        GameObject* object = ui.world().CreateObject("Bar");
        fill = ui.world().CreateObject("Fill", object)->AddComponent<Image>();
        bar = object->AddComponent<ProgressBar>();
        bar->minValue = 0.0f;
        bar->maxValue = 10.0f;
        bar->fillImage = fill;
    }
    UiWorld ui;
    ProgressBar* bar;
    Image* fill;
};

TEST_F(UiProgressBar, InstantValuesKeepTheRawValueAndClampTheFill) {
    struct Case {
        float value, shown, fill;
    };
    // The fill is the clamped value's share of the range: 15 is shown as 10 and fills 10 / 10 = 1,
    // while Value() still returns 15. The cases share one bar, so each set also has to replace the
    // previous value at once.
    for (const Case c : {Case{5, 5, 0.5f}, Case{15, 10, 1}, Case{-3, 0, 0}, Case{10, 10, 1}}) {
        bar->SetValue(c.value);
        EXPECT_EQ(bar->Value(), c.value);
        EXPECT_FLOAT_EQ(bar->ShownValue(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(bar->Fill(), c.fill) << c.value;
        EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << c.value;
        EXPECT_FALSE(bar->IsAnimating());
    }
}

TEST_F(UiProgressBar, AnimatedValueGlidesOnRealTimeAndAnInstantSetStopsIt) {
    // An instant set fixes the starting point of the glide: 2 of 10 is a fill of 0.2.
    bar->SetValue(2);
    bar->SetValue(12, true); // past the range: glides to the top and stops there
    // Value() reports the target straight away; only the shown fill lags, and it has not moved
    // before a frame runs.
    EXPECT_EQ(bar->Value(), 12.0f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.2f);
    Time::timeScale = 0.0f; // a paused game still shows progress
    ui.Frames(3);
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_GT(bar->Fill(), 0.2f);
    EXPECT_LT(bar->Fill(), 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, bar->Fill());
    // A full animation length on top of the three frames already run carries the glide past its
    // end.
    ui.Seconds(bar->animationSeconds);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

    bar->SetValue(0, true);
    ui.Frames(2);
    bar->SetValue(5);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
    // Runs long enough for the interrupted glide to 0 to have finished. If the instant set had
    // left it alive, the fill would drift away from 0.5 here.
    ui.Seconds(bar->animationSeconds);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
}

TEST(UiProgressBarRange, EmptyRangeIsReportedAndShowsEmpty) {
    UiWorld ui;
    LogCapture log;
    GameObject* object = nullptr;
    {
        World::AwakeningScope scope(ui.world());
        object = ui.world().CreateObject("Bar");
        auto* bar = object->AddComponent<ProgressBar>();
        // Equal limits are set while the scope is still open, and the warning is looked for after
        // it closes.
        bar->minValue = bar->maxValue = 3.0f;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bar: ProgressBar: maxValue"));
    // Looked up again because the earlier pointer was local to the block.
    auto* bar = object->GetComponent<ProgressBar>();
    bar->SetValue(7);
    // With both limits at 3 the share would be (7 - 3) / 0. The bar shows empty instead, even
    // though 7 lies above the maximum, and the raw value is kept.
    EXPECT_EQ(bar->Fill(), 0.0f);
    EXPECT_EQ(bar->Value(), 7.0f);
}

TEST(UiText, DisplayedTextDropsOnlyStyleTags) {
    struct Case {
        const char* text;
        bool rich;
        const char* shown;
    };
    // A tag is dropped only if its name is a known style and its form is right. "<3" and "<b"
    // without a closing bracket stay, as do the unknown "<name>" and "</color=x>", a closing tag
    // carrying a value. With richText off nothing is dropped.
    const Case cases[] = {
        {"<b>Hi</b>", true, "Hi"},
        {"<color=#ff0000>Red</color> and <size=50>big</size>", true, "Red and big"},
        {"1 <3 you, a<b", true, "1 <3 you, a<b"},
        {"<name> </color=x>", true, "<name> </color=x>"},
        {"<b>Hi</b>", false, "<b>Hi</b>"},
    };
    UiWorld ui;
    auto* label = ui.world().CreateObject("Label")->AddComponent<TextLabel>();
    for (const Case& c : cases) {
        label->text = c.text;
        label->richText = c.rich;
        EXPECT_EQ(label->DisplayedText(), c.shown) << c.text;
    }
    // The plain Text component shows markup as typed, with no flag to set, unlike TextLabel.
    auto* plain = ui.world().CreateObject("Plain")->AddComponent<Text>();
    plain->text = "<b>Hi</b>";
    EXPECT_EQ(plain->DisplayedText(), "<b>Hi</b>");
}

TEST(UiText, UnknownAlignmentIsReportedAndCentred) {
    UiWorld ui;
    LogCapture log;
    TextLabel* label = nullptr;
    {
        World::AwakeningScope scope(ui.world());
        label = ui.world().CreateObject("Title")->AddComponent<TextLabel>();
        label->alignment = "Middle";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Title: TextLabel.alignment: \"Middle\""));
    EXPECT_EQ(label->Alignment(), TextAlignment::Center);
    // Assigning a known name later takes effect, so the earlier fallback to Center does not stick.
    label->alignment = "BottomRight";
    EXPECT_EQ(label->Alignment(), TextAlignment::BottomRight);
}

// Every field scene files set must survive a clone: a field missing from Reflect is lost here.
TEST(UiFields, CloneCopiesEveryReflectedField) {
    UiWorld ui;
    GameObject* original = ui.world().CreateObject("Root");
    auto* canvas = original->AddComponent<Canvas>();
    // A value set here proves something only where it differs from the field's default; otherwise
    // a field that was not copied would still compare equal. Keep to that when adding fields.
    canvas->sortOrder = 3;
    canvas->match = 0.25f;
    auto* layer = original->AddComponent<UILayer>();
    layer->popupNames = {"Win"};
    layer->popupPrefabs = {"popups/Win"};
    GameObject* item = ui.world().CreateObject("Item", original);
    AddRect(item, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0, 1}, {5, 6}, {7, 8}});
    layer->popupParent = item;
    auto* image = item->AddComponent<Image>();
    image->SetSprite("icons/star");
    image->color = {1, 0, 0, 0.5f};
    image->raycastTarget = false;
    image->fillAmount = 0.3f;
    item->AddComponent<Button>()->interactable = false;
    auto* toggle = item->AddComponent<Toggle>();
    toggle->SetIsOn(true);
    item->AddComponent<InputField>()->SetText("typed");
    auto* label = item->AddComponent<TextLabel>();
    label->text = "<b>x</b>";
    label->fontSize = 72;
    label->color = {0, 1, 0, 1};
    label->alignment = "Top";
    label->richText = false;
    auto* bar = item->AddComponent<ProgressBar>();
    bar->minValue = 1;
    bar->maxValue = 4;
    // Above maxValue on purpose: the clone must carry the raw 9, not the clamped 4.
    bar->SetValue(9);
    bar->animationSeconds = 0.5f;
    auto* barFill = ui.world().CreateObject("Fill", item)->AddComponent<Image>();
    bar->fillImage = barFill;
    auto* view = item->AddComponent<UIView>();
    view->viewName = "Home";
    view->showSeconds = 0.4f;
    view->hideSeconds = 0.3f;

    GameObject* copy = Instantiate(original, nullptr);
    GameObject* copyItem = copy->FindChild("Item");
    // Stops the test here on failure, since the checks below dereference copyItem.
    ASSERT_NE(copyItem, nullptr);
    EXPECT_EQ(copy->GetComponent<Canvas>()->sortOrder, 3);
    EXPECT_EQ(copy->GetComponent<Canvas>()->match, 0.25f);
    auto* copyLayer = copy->GetComponent<UILayer>();
    EXPECT_EQ(copyLayer->popupNames, layer->popupNames);
    EXPECT_EQ(copyLayer->popupPrefabs, layer->popupPrefabs);
    // The reference points inside the cloned tree, so it must be redirected to the copy's own Item
    // rather than still name the original's.
    EXPECT_EQ(copyLayer->popupParent.Get(), copyItem);
    auto* rt = copyItem->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMin, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(rt->anchorMax, glm::vec2(0.3f, 0.4f));
    EXPECT_EQ(rt->pivot, glm::vec2(0, 1));
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(5, 6));
    EXPECT_EQ(rt->sizeDelta, glm::vec2(7, 8));
    auto* copyImage = copyItem->GetComponent<Image>();
    EXPECT_EQ(copyImage->sprite, Sprite::Get("icons/star"));
    EXPECT_EQ(copyImage->color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FALSE(copyImage->raycastTarget);
    EXPECT_EQ(copyImage->fillAmount, 0.3f);
    EXPECT_FALSE(copyItem->GetComponent<Button>()->interactable);
    EXPECT_TRUE(copyItem->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(copyItem->GetComponent<InputField>()->Text(), "typed");
    auto* copyLabel = copyItem->GetComponent<TextLabel>();
    EXPECT_EQ(copyLabel->text, "<b>x</b>");
    EXPECT_EQ(copyLabel->fontSize, 72.0f);
    EXPECT_EQ(copyLabel->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(copyLabel->alignment, "Top");
    EXPECT_FALSE(copyLabel->richText);
    auto* copyBar = copyItem->GetComponent<ProgressBar>();
    EXPECT_EQ(copyBar->minValue, 1.0f);
    EXPECT_EQ(copyBar->maxValue, 4.0f);
    EXPECT_EQ(copyBar->Value(), 9.0f);
    EXPECT_EQ(copyBar->animationSeconds, 0.5f);
    // As with popupParent, a reference to a component within the tree has to lead to the copy's
    // Fill.
    EXPECT_EQ(copyBar->fillImage.Get(), copyItem->FindChild("Fill")->GetComponent<Image>());
    auto* copyView = copyItem->GetComponent<UIView>();
    EXPECT_EQ(copyView->viewName, "Home");
    EXPECT_EQ(copyView->showSeconds, 0.4f);
    EXPECT_EQ(copyView->hideSeconds, 0.3f);

    image->SetSprite("");
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->SpriteName(), "");
}

} // namespace
} // namespace engine::ui_test
