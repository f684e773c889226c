/*
 * Keeps a by-name registry of the UI controls below a screen and lets screens change them through
 * it. Awake fills the registry with one pass per control kind; the by-name setters then look a
 * name up, pick out the controls of the fitting kind and hand each to the static overload that
 * does the work. The lookups find nothing until Awake has run, and controls added below the object
 * later are not in the registry.
 */
#include "game/ui/BaseUIView.h"

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/UiLayerCalls.h"

namespace UI::BaseUI {
namespace {

// The key is the object's name at the time of the call, so a later rename is not followed. One
// object can be entered several times: a "ButtonStart" carrying a Button and an Image gets two
// entries under that name.
template <class T>
void Register(engine::GameObject& root, std::map<std::string, std::vector<engine::Handle<engine::Component>>, std::less<>>& dic) {
    for (T* control : root.GetComponentsInChildren<T>())
        dic[control->gameObject()->name].emplace_back(static_cast<engine::Component*>(control));
}

} // namespace

void BaseUIView::Awake() {
    engine::GameObject& root = *gameObject();
    Register<engine::Button>(root, controlDic);
    Register<engine::Image>(root, controlDic);
    Register<engine::Toggle>(root, controlDic);
    Register<engine::InputField>(root, controlDic);
    Register<engine::TextLabel>(root, controlDic);
    Register<engine::Text>(root, controlDic);
}

// The cast sorts out mixed lists: for a name holding a Button and an Image, ForEach with Image
// skips the Button. A destroyed control gives a null handle, fails the cast and is passed over
// silently.
template <class T>
void BaseUIView::ForEach(const std::string& name, const std::function<void(T&)>& act) {
    auto it = controlDic.find(name);
    if (it == controlDic.end()) return;
    const auto controls = it->second; // an action may add nothing, but never walk a list it could change
    for (const auto& handle : controls)
        if (auto* control = dynamic_cast<T*>(handle.Get())) act(*control);
}

void BaseUIView::SetTmpTxt(const std::string& name, const std::string& content) {
    ForEach<engine::TextLabel>(name, [&](engine::TextLabel& t) { SetTmpTxt(t, content); });
}

void BaseUIView::SetTxt(const std::string& name, const std::string& content) {
    ForEach<engine::Text>(name, [&](engine::Text& t) { SetTxt(t, content); });
}

void BaseUIView::SetSprite(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite) {
    ForEach<engine::Image>(name, [&](engine::Image& image) { SetSprite(image, sprite); });
}

// The action is copied for each control, not moved, because several buttons can share the name and
// a move would leave the second with an empty function.
void BaseUIView::SetButtonListener(const std::string& name, std::function<void()> action) {
    ForEach<engine::Button>(name, [&](engine::Button& b) { SetButtonListener(b, action); });
}

void BaseUIView::SetInputListener(const std::string& name, std::function<void(const std::string&)> action) {
    ForEach<engine::InputField>(name, [&](engine::InputField& i) { SetInputListener(i, action); });
}

void BaseUIView::SetToggleListener(const std::string& name, std::function<void(bool)> action) {
    ForEach<engine::Toggle>(name, [&](engine::Toggle& t) { SetToggleListener(t, action); });
}

// Unlike the other by-name setters this throws on a destroyed control; entries before it in the
// list have already been switched by then.
void BaseUIView::SetObjActive(const std::string& name, bool isActive) {
    auto it = controlDic.find(name);
    if (it == controlDic.end()) return;
    for (const auto& handle : it->second) {
        engine::Component* control = handle.Get();
        if (!control) throw std::runtime_error("SetObjActive: the control \"" + name + "\" has been destroyed");
        SetObjActive(*control->gameObject(), isActive);
    }
}

// Returns the object of the first entry, and null for an unknown name or a destroyed first
// control, so callers must check the result.
engine::GameObject* BaseUIView::GetObj(const std::string& name) const {
    auto it = controlDic.find(name);
    if (it == controlDic.end() || it->second.empty()) return nullptr;
    engine::Component* first = it->second.front().Get();
    return first ? first->gameObject() : nullptr;
}

void BaseUIView::SetTmpTxt(engine::TextLabel& textMesh, const std::string& content) { textMesh.text = content; }

void BaseUIView::SetTxt(engine::Text& text, const std::string& content) { text.text = content; }

void BaseUIView::SetSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& sprite) { image.sprite = sprite; }

void BaseUIView::SetButtonListener(engine::Button& button, std::function<void()> action) {
    // Clearing first leaves one action per button, so a button can be bound again for each board
    // without old actions firing too.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(std::move(action));
}

void BaseUIView::SetInputListener(engine::InputField& input, std::function<void(const std::string&)> action) {
    // Adds to the listeners already there, so binding twice runs both actions; the toggle version
    // works the same way.
    input.onValueChanged.AddListener(std::move(action));
}

void BaseUIView::SetToggleListener(engine::Toggle& toggle, std::function<void(bool)> action) {
    toggle.onValueChanged.AddListener(std::move(action));
}

void BaseUIView::SetObjActive(engine::GameObject& obj, bool isActive) { obj.SetActive(isActive); }

void BaseUIView::ShowAddHideView(const std::string& showViewName, const std::string& hideViewName, std::function<void()> act) {
    UiLayerCalls::ShowView(showViewName);
    UiLayerCalls::HideView(hideViewName);
    if (act) act();
}

} // namespace UI::BaseUI
